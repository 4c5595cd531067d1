// One subscription to a service event source, held from connecting to its destruction: the
// source, the sink it was advised with and the cookie. A connection whose advise failed
// keeps no cookie and receives nothing; it is dropped with the others.
#pragma once

#include "device/contract.h"

#include <cstdint>
#include <memory>
#include <optional>

class CEventConnection {
public:
    CEventConnection(std::shared_ptr<IEventSource> source, const plat::GUID& eventIid,
                     std::shared_ptr<IEventSink> sink);
    virtual ~CEventConnection();
    CEventConnection(const CEventConnection&) = delete;
    CEventConnection& operator=(const CEventConnection&) = delete;

    bool IsAdvised() const { return m_cookie.has_value(); }

private:
    std::shared_ptr<IEventSource> m_source;
    plat::GUID m_eventIid;
    std::shared_ptr<IEventSink> m_sink;
    std::optional<uint32_t> m_cookie;
};

using CProfileEventConnection = CEventConnection;
using CLaunchAppEventConnection = CEventConnection;

// The DPI connection also keeps the range its source reported when connected.
class CDpiEventConnection final : public CEventConnection {
public:
    CDpiEventConnection(std::shared_ptr<IDpi> source, std::shared_ptr<IEventSink> sink);

    uint32_t MaximumDpi() const { return m_range.maximum; }

private:
    struct Range {
        uint32_t minimum = 0;
        uint32_t maximum = 0;
        uint32_t step = 0;
    };
    static Range ReadRange(IDpi* source);
    CDpiEventConnection(std::shared_ptr<IDpi> source, Range range, std::shared_ptr<IEventSink> sink);

    Range m_range;
};
