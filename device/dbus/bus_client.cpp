// Connection, signal subscriptions and error translation of the proxies.
#include "device/dbus/bus_client.h"

#include <cstdlib>
#include <cstring>

namespace {

struct NamedStatus {
    const char* name;
    HRESULT hr;
};

// Standard D-Bus error names mapped to the status they report. StatusOf compares names exactly,
// and any name not listed falls through to E_FAIL.
constexpr NamedStatus kBusStatuses[] = {
    {"org.freedesktop.DBus.Error.NoReply", E_TIMEOUT},
    {"org.freedesktop.DBus.Error.Timeout", E_TIMEOUT},
    {"org.freedesktop.DBus.Error.TimedOut", E_TIMEOUT},
    {"org.freedesktop.DBus.Error.ServiceUnknown", E_SERVICE_UNAVAILABLE},
    {"org.freedesktop.DBus.Error.NameHasNoOwner", E_SERVICE_UNAVAILABLE},
    {"org.freedesktop.DBus.Error.Spawn.ChildExited", E_SERVICE_UNAVAILABLE},
    {"org.freedesktop.DBus.Error.UnknownObject", E_NOT_FOUND},
    {"org.freedesktop.DBus.Error.UnknownInterface", E_NOINTERFACE},
    {"org.freedesktop.DBus.Error.UnknownMethod", E_NOINTERFACE},
    {"org.freedesktop.DBus.Error.InvalidArgs", E_INVALIDARG},
};

} // namespace

HRESULT StatusOf(const sdbus::Error& error) {
    const std::string& name = error.getName();
    // Errors that start with the service's prefix carry the status in their message as hex. For
    // example, "80004005" parses to 0x80004005 and is returned as is. Text that is not hex, or a
    // value below 0x80000000 such as "1", gives E_FAIL.
    if (name.rfind(bus::kErrorPrefix, 0) == 0) {
        const std::string& message = error.getMessage();
        char* end = nullptr;
        const unsigned long code = std::strtoul(message.c_str(), &end, 16);
        if (end != message.c_str() && code >= 0x80000000UL && code <= 0xFFFFFFFFUL) {
            return static_cast<HRESULT>(static_cast<uint32_t>(code));
        }
        return E_FAIL;
    }
    for (const NamedStatus& status : kBusStatuses) {
        if (name == status.name) {
            return status.hr;
        }
    }
    return E_FAIL;
}

// Every exception becomes a status, so no exception escapes a bus call.
HRESULT Guard(const std::function<void()>& call) {
    try {
        call();
        return S_OK;
    } catch (const sdbus::Error& error) {
        return StatusOf(error);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// The bus thread starts with the first subscription: until then calls go straight out on
// the calling thread, without a hand-over to the bus thread.
BusClient::BusClient() : m_connection(sdbus::createSessionBusConnection()) {}

// The members are reset by hand so that the bus thread stops before the match is removed. Left to
// the default reverse order, the subscription table would be destroyed while m_loop could still
// dispatch into it.
BusClient::~BusClient() {
    m_loop.reset();
    m_match.reset();
}

std::unique_ptr<sdbus::IProxy> BusClient::MakeProxy(const std::string& path) {
    return sdbus::createProxy(*m_connection, bus::kServiceName, path);
}

HRESULT BusClient::StartListening() {
    std::lock_guard lock(m_listenMutex);
    if (m_listening) {
        return S_OK;
    }
    // One rule covers every signal under the root path. Dispatch then narrows each signal down to
    // its subscribers.
    const std::string rule = std::string("type='signal',path_namespace='") + bus::kRootPath + "'";
    const HRESULT hr = Guard([&] {
        m_match = m_connection->addMatch(rule, [this](sdbus::Message& message) { Dispatch(message); });
        m_loop = std::make_unique<plat::BusEventLoop>(*m_connection);
    });
    // The flag is set only on success, so a failed start is tried again by the next Subscribe.
    m_listening = SUCCEEDED(hr);
    return hr;
}

void BusClient::Dispatch(sdbus::Message& message) {
    const std::string path = message.getPath();
    const std::string interface = message.getInterfaceName();
    const std::string member = message.getMemberName();
    // Matching entries are copied out under the lock, and their handlers run after it is released.
    // A handler can therefore subscribe or unsubscribe without deadlock, and an entry removed
    // meanwhile stays alive until its call returns.
    std::vector<std::shared_ptr<const Subscription>> targets;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [cookie, subscription] : m_subscriptions) {
            if (subscription->path == path && subscription->interface == interface &&
                subscription->member == member) {
                targets.push_back(subscription);
            }
        }
    }
    for (const auto& target : targets) {
        try {
            // Each handler gets to read the signal's arguments from the start.
            message.rewind(true);
            target->handler(message);
        } catch (...) {
            // A malformed signal is dropped; the bus thread keeps running.
        }
    }
}

HRESULT BusClient::Subscribe(const std::string& path, const char* interface, const char* member,
                             std::function<void(sdbus::Message&)> handler, uint32_t& cookie) {
    // The entry goes in first, so no signal that arrives once listening has started is missed.
    uint32_t added = 0;
    {
        std::lock_guard lock(m_mutex);
        // Cookies start at 1, so the 0 written on failure never names a live subscription.
        added = m_nextCookie++;
        m_subscriptions.emplace(added, std::make_shared<const Subscription>(
                                           Subscription{path, interface, member, std::move(handler)}));
    }
    const HRESULT hr = StartListening();
    if (FAILED(hr)) {
        std::lock_guard lock(m_mutex);
        // The entry is removed again so that a failed subscription leaves no handler behind.
        m_subscriptions.erase(added);
        cookie = 0;
        return hr;
    }
    cookie = added;
    return S_OK;
}

HRESULT BusClient::Unsubscribe(uint32_t cookie) {
    std::lock_guard lock(m_mutex);
    // An unknown or already removed cookie, including 0, gives E_NO_CONNECTION.
    return m_subscriptions.erase(cookie) != 0 ? S_OK : E_NO_CONNECTION;
}

std::string BusObject::DevicePath() const {
    const std::string devices = std::string(bus::kRootPath) + "/device/";
    // Everything up to the next slash after "<root>/device/" is kept. For example,
    // "<root>/device/3/light/0" gives "<root>/device/3", and a path with no later slash is
    // returned whole.
    const size_t end = m_path.find('/', devices.size());
    return end == std::string::npos ? m_path : m_path.substr(0, end);
}

HRESULT GuidFromBytes(const std::vector<uint8_t>& bytes, plat::GUID& id) {
    const std::optional<plat::GUID> read = GuidFromWire(bytes);
    // On failure, `id` is left unchanged.
    if (!read) {
        return E_UNEXPECTED;
    }
    id = *read;
    return S_OK;
}
