// Advising and unadvising service event sources.
#include "tray/event_connection.h"

CEventConnection::CEventConnection(std::shared_ptr<IEventSource> source, const plat::GUID& eventIid,
                                   std::shared_ptr<IEventSink> sink)
    : m_source(std::move(source)), m_eventIid(eventIid), m_sink(std::move(sink)) {
    // A null source or sink skips the advise. The cookie is stored only when Advise succeeds,
    // which is what IsAdvised reports.
    uint32_t cookie = 0;
    if (m_source && m_sink && SUCCEEDED(m_source->Advise(m_eventIid, m_sink, cookie))) {
        m_cookie = cookie;
    }
}

// A cookie exists only if m_source was non-null, so unadvising here uses the same IID and cookie
// that were advised.
CEventConnection::~CEventConnection() {
    if (m_cookie) {
        m_source->Unadvise(m_eventIid, *m_cookie);
    }
}

// The source reports its range before it is advised.
CDpiEventConnection::Range CDpiEventConnection::ReadRange(IDpi* source) {
    // A null source keeps the zero range. A failed GetRange resets any partly written values to
    // zero, so MaximumDpi answers 0, which MakeDpiMeters refuses.
    Range range;
    if (source && FAILED(source->GetRange(range.minimum, range.maximum, range.step))) {
        range = {};
    }
    return range;
}

// source is copied rather than moved, so the pointer ReadRange reads stays valid whatever order
// the arguments are evaluated in. The range is read before the base constructor advises.
CDpiEventConnection::CDpiEventConnection(std::shared_ptr<IDpi> source, std::shared_ptr<IEventSink> sink)
    : CDpiEventConnection(source, ReadRange(source.get()), std::move(sink)) {}

CDpiEventConnection::CDpiEventConnection(std::shared_ptr<IDpi> source, Range range,
                                         std::shared_ptr<IEventSink> sink)
    : CEventConnection(std::move(source), _IDPIEvents::IID, std::move(sink)), m_range(range) {}
