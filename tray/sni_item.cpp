// The bus side of the tray icon: the item, its menu and the watcher registration, all served
// on the item's own thread.
#include "tray/sni_item.h"

#include "platform/core/message_queue.h"
#include "platform/os/unique_fd.h"

#include <sdbus-c++/sdbus-c++.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <poll.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace {

// Object path at which Connect creates the proxy for the watcher named in options.watcherName.
constexpr char kWatcherPath[] = "/StatusNotifierWatcher";
// Error name for unknown menu ids and property names; a handler that throws sdbus::Error gets that
// error sent back as its reply.
constexpr char kInvalidArgs[] = "org.freedesktop.DBus.Error.InvalidArgs";
// A watcher that does not answer in this time is taken for none.
constexpr auto kRegisterTimeout = std::chrono::seconds(5);
// Reported as the menu object's Version property.
constexpr uint32_t kMenuVersion = 3;

using Pixmap = sdbus::Struct<int32_t, int32_t, std::vector<uint8_t>>;
using ToolTip = sdbus::Struct<std::string, std::vector<Pixmap>, std::string, std::string>;
using Properties = std::map<std::string, sdbus::Variant>;
using Layout = sdbus::Struct<int32_t, Properties, std::vector<sdbus::Variant>>;
using ItemProperties = sdbus::Struct<int32_t, Properties>;
using MenuEvent = sdbus::Struct<int32_t, std::string, sdbus::Variant, uint32_t>;

// What changed since the panel last heard, sent by the bus thread.
enum Change : unsigned {
    // Bits that Publish ORs into State::pending and SendChanges clears and turns into signals; a
    // new title and a new menu together give 1|8 = 9, which emits NewTitle and LayoutUpdated.
    kTitleChanged = 1,
    kIconChanged = 2,
    kTipChanged = 4,
    kMenuChanged = 8,
};

// Process-wide counter that Start increments atomically, so two items in one process get different
// bus names, ending in -1 and -2.
std::atomic<int> g_itemCount{0};

// Separators carry only their type. Commands carry a label, an enabled flag and visible. Checkable
// commands also carry a checkmark toggle type and a toggle state of 1 or 0.
Properties EntryProperties(const CSniMenu::Entry& entry) {
    if (entry.separator) {
        return {{"type", sdbus::Variant(std::string("separator"))}};
    }
    Properties properties{{"label", sdbus::Variant(entry.label)},
                          {"enabled", sdbus::Variant(entry.enabled)},
                          {"visible", sdbus::Variant(true)}};
    if (entry.checkable) {
        properties["toggle-type"] = sdbus::Variant(std::string("checkmark"));
        properties["toggle-state"] = sdbus::Variant(int32_t{entry.checked ? 1 : 0});
    }
    return properties;
}

// The root carries only the request that its children be shown as a submenu.
Properties RootProperties() {
    return {{"children-display", sdbus::Variant(std::string("submenu"))}};
}

// Only the properties asked for; all of them when none are named.
Properties Only(Properties properties, const std::vector<std::string>& names) {
    if (names.empty()) {
        return properties;
    }
    Properties chosen;
    // Names absent from the map are skipped without error, so the result can be empty.
    for (const std::string& name : names) {
        if (auto it = properties.find(name); it != properties.end()) {
            chosen.emplace(name, it->second);
        }
    }
    return chosen;
}

// Always throws, so a handler that calls it never returns a value for that request.
[[noreturn]] void UnknownId(int32_t id) {
    throw sdbus::Error(kInvalidArgs, "no menu entry with id " + std::to_string(id));
}

} // namespace

// Emits each pixel's 32-bit value high byte first (shifts 24, 16, 8, 0), so 0xFF112233 becomes FF
// 11 22 33. A bitmap with zero width or height yields no bytes. The reserve multiplies in size_t
// so large sizes do not overflow int.
std::vector<uint8_t> SniPixmapBytes(const plat::Bitmap& image) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()) * 4);
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                bytes.push_back(static_cast<uint8_t>(row[x] >> shift));
            }
        }
    }
    return bytes;
}

// Reads back the two 16-bit halves that State::Activate packed with MAKELPARAM.
plat::Point SniActivationPoint(plat::LPARAM lParam) {
    return {plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
}

// The window's thread calls Publish and the destructor on this state, and the bus thread runs Run
// and every handler. The fields above `mutex` are set before the thread starts or are used only on
// the bus thread.
struct CSniItem::State {
    Options options;
    std::string busName;
    std::unique_ptr<sdbus::IConnection> connection;
    std::unique_ptr<sdbus::IObject> item;
    std::unique_ptr<sdbus::IObject> menu;
    std::unique_ptr<sdbus::IProxy> watcher;
    // Keeps the NameOwnerChanged match alive; resetting it removes the match.
    sdbus::Slot ownerMatch;
    // Non-blocking pipe. A byte written to wakeWrite makes Run's poll return, so Run sends pending
    // changes or notices `stop`.
    plat::UniqueFd wakeRead;
    plat::UniqueFd wakeWrite;
    std::thread thread;

    std::mutex mutex;
    // Guarded by `mutex`: what the window last handed over and what the panel has not heard.
    Content content;
    std::vector<uint8_t> pixmap;
    // Starts at 1 and rises on each menu change in Publish. It goes out with LayoutUpdated and
    // with every GetLayout reply, so the panel can match a layout to its signal.
    uint32_t revision = 1;
    // Change bits not yet signalled to the panel.
    unsigned pending = 0;
    // Set only by the destructor. SendChanges reads it and makes Run tear down.
    bool stop = false;

    // A message of 0 means that notification was not configured, so nothing is posted.
    void Post(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam = 0) const {
        if (message != 0) {
            plat::PostMessage(options.window, message, wParam, lParam);
        }
    }
    // A failed write is ignored. When the pipe is full it already holds bytes, and those wake poll
    // anyway.
    void Wake() const {
        const char byte = 0;
        [[maybe_unused]] const auto written = write(wakeWrite.Get(), &byte, 1);
    }

    void Connect();
    void Disconnect();
    void RegisterItem();
    void RegisterMenu();
    void WatchWatcher();
    void RegisterWithWatcher();
    bool SendChanges();
    void Run();

    // `cut` keeps each coordinate's low 16 bits as a signed value: -5 becomes 0xFFFB, and 70000
    // wraps to 4464.
    void Activate(Activation kind, int32_t x, int32_t y) const {
        const auto cut = [](int32_t v) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(v)); };
        Post(options.activateMessage, static_cast<plat::WPARAM>(kind), plat::MAKELPARAM(cut(x), cut(y)));
    }
    // An empty icon gives no pixmaps. Otherwise it gives one pixmap built from the cached bytes,
    // copied under the lock so Publish cannot swap them mid-read.
    std::vector<Pixmap> Icon() {
        std::lock_guard lock(mutex);
        if (content.icon.IsEmpty()) {
            return {};
        }
        return {Pixmap(content.icon.Width(), content.icon.Height(), pixmap)};
    }
    // `field` is a member pointer such as &Content::title; the string is copied under the lock.
    std::string Text(std::string Content::*field) {
        std::lock_guard lock(mutex);
        return content.*field;
    }
    // Takes the revision and a copy of the menu under one lock, so they always match. Callers then
    // work on the copy without holding the lock.
    std::pair<uint32_t, CSniMenu> Menu() {
        std::lock_guard lock(mutex);
        return {revision, content.menu};
    }

    std::tuple<uint32_t, Layout> GetLayout(int32_t parent, int32_t depth,
                                           const std::vector<std::string>& names);
    std::vector<ItemProperties> GetGroupProperties(const std::vector<int32_t>& ids,
                                                   const std::vector<std::string>& names);
    sdbus::Variant GetProperty(int32_t id, const std::string& name);
    // False when `id` names nothing.
    bool Event(int32_t id, const std::string& event);
};

// Getters that take `this` read State each time they are asked, so Title, IconPixmap and ToolTip
// follow the latest Publish. Values built with `text` are fixed when registration runs.
void CSniItem::State::RegisterItem() {
    item = sdbus::createObject(*connection, kItemPath);
    const char* const i = kItemInterface;
    // Returns a getter that hands back its own copy of `value`.
    const auto text = [](std::string value) { return [value] { return value; }; };
    item->registerMethod("Activate")
        .onInterface(i)
        .withInputParamNames("x", "y")
        .implementedAs([this](int32_t x, int32_t y) { Activate(Activation::Primary, x, y); });
    item->registerMethod("SecondaryActivate")
        .onInterface(i)
        .withInputParamNames("x", "y")
        .implementedAs([this](int32_t x, int32_t y) { Activate(Activation::Secondary, x, y); });
    item->registerMethod("ContextMenu")
        .onInterface(i)
        .withInputParamNames("x", "y")
        .implementedAs([this](int32_t x, int32_t y) { Activate(Activation::ContextMenu, x, y); });
    // The wheel over the icon means nothing to the tray.
    item->registerMethod("Scroll")
        .onInterface(i)
        .withInputParamNames("delta", "orientation")
        .implementedAs([](int32_t, const std::string&) {});

    item->registerProperty("Category").onInterface(i).withGetter(text("Hardware"));
    item->registerProperty("Id").onInterface(i).withGetter(text(options.id));
    item->registerProperty("Title").onInterface(i).withGetter([this] { return Text(&Content::title); });
    item->registerProperty("Status").onInterface(i).withGetter(text("Active"));
    item->registerProperty("WindowId").onInterface(i).withGetter([] { return int32_t{0}; });
    item->registerProperty("IconThemePath").onInterface(i).withGetter(text(""));
    // Points panels at the object that RegisterMenu exports on this same connection.
    item->registerProperty("Menu").onInterface(i).withGetter([] { return sdbus::ObjectPath(kMenuPath); });
    item->registerProperty("ItemIsMenu").onInterface(i).withGetter([] { return false; });
    item->registerProperty("IconName").onInterface(i).withGetter(text(""));
    item->registerProperty("IconPixmap").onInterface(i).withGetter([this] { return Icon(); });
    item->registerProperty("OverlayIconName").onInterface(i).withGetter(text(""));
    item->registerProperty("OverlayIconPixmap").onInterface(i).withGetter([] {
        return std::vector<Pixmap>{};
    });
    item->registerProperty("AttentionIconName").onInterface(i).withGetter(text(""));
    item->registerProperty("AttentionIconPixmap").onInterface(i).withGetter([] {
        return std::vector<Pixmap>{};
    });
    item->registerProperty("AttentionMovieName").onInterface(i).withGetter(text(""));
    // Empty icon name, the current icon pixmaps, the tip text as the third field, and an empty
    // last field.
    item->registerProperty("ToolTip").onInterface(i).withGetter(
        [this] { return ToolTip(std::string(), Icon(), Text(&Content::tip), std::string()); });

    for (const char* signal : {"NewTitle", "NewIcon", "NewAttentionIcon", "NewOverlayIcon", "NewToolTip"}) {
        item->registerSignal(signal).onInterface(i);
    }
    item->registerSignal("NewStatus").onInterface(i).withParameters<std::string>("status");
    // None of the registrations above are served before this call.
    item->finishRegistration();
}

// Every handler works on a copy taken through Menu(), so a Publish arriving meanwhile cannot
// change what one reply describes.
void CSniItem::State::RegisterMenu() {
    menu = sdbus::createObject(*connection, kMenuPath);
    const char* const m = kMenuInterface;
    menu->registerMethod("GetLayout")
        .onInterface(m)
        .withInputParamNames("parentId", "recursionDepth", "propertyNames")
        .withOutputParamNames("revision", "layout")
        .implementedAs([this](int32_t parent, int32_t depth, const std::vector<std::string>& names) {
            return GetLayout(parent, depth, names);
        });
    menu->registerMethod("GetGroupProperties")
        .onInterface(m)
        .withInputParamNames("ids", "propertyNames")
        .withOutputParamNames("properties")
        .implementedAs([this](const std::vector<int32_t>& ids, const std::vector<std::string>& names) {
            return GetGroupProperties(ids, names);
        });
    menu->registerMethod("GetProperty")
        .onInterface(m)
        .withInputParamNames("id", "name")
        .withOutputParamNames("value")
        .implementedAs([this](int32_t id, const std::string& name) { return GetProperty(id, name); });
    menu->registerMethod("Event")
        .onInterface(m)
        .withInputParamNames("id", "eventId", "data", "timestamp")
        .implementedAs([this](int32_t id, const std::string& event, const sdbus::Variant&, uint32_t) {
            // An unknown id becomes an InvalidArgs error reply.
            if (!Event(id, event)) {
                UnknownId(id);
            }
        });
    menu->registerMethod("EventGroup")
        .onInterface(m)
        .withInputParamNames("events")
        .withOutputParamNames("idErrors")
        .implementedAs([this](const std::vector<MenuEvent>& events) {
            // Unlike Event, unknown ids are collected rather than thrown. Events for ids 5 and 99,
            // where only 5 exists, answer idErrors [99].
            std::vector<int32_t> errors;
            for (const MenuEvent& event : events) {
                if (!Event(event.get<0>(), event.get<1>())) {
                    errors.push_back(event.get<0>());
                }
            }
            return errors;
        });
    menu->registerMethod("AboutToShow")
        .onInterface(m)
        .withInputParamNames("id")
        .withOutputParamNames("needUpdate")
        .implementedAs([this](int32_t id) {
            // The window rebuilds the menu and, when it changed, the panel hears LayoutUpdated.
            if (id == CSniMenu::kRootId) {
                Post(options.menuOpeningMessage, 0);
            }
            // Tells the panel it need not refetch now. If the window's rebuild changes the menu,
            // Publish bumps the revision and LayoutUpdated follows.
            return false;
        });
    menu->registerMethod("AboutToShowGroup")
        .onInterface(m)
        .withInputParamNames("ids")
        .withOutputParamNames("updatesNeeded", "idErrors")
        .implementedAs([this](const std::vector<int32_t>& ids) {
            std::vector<int32_t> errors;
            // The root posts the opening message, unknown ids are reported, and known entries need
            // nothing. updatesNeeded is therefore always empty.
            const CSniMenu entries = Menu().second;
            for (int32_t id : ids) {
                if (id == CSniMenu::kRootId) {
                    Post(options.menuOpeningMessage, 0);
                } else if (!entries.Find(id)) {
                    errors.push_back(id);
                }
            }
            return std::make_tuple(std::vector<int32_t>{}, errors);
        });

    menu->registerProperty("Version").onInterface(m).withGetter([] { return kMenuVersion; });
    menu->registerProperty("TextDirection").onInterface(m).withGetter([] { return std::string("ltr"); });
    menu->registerProperty("Status").onInterface(m).withGetter([] { return std::string("normal"); });
    menu->registerProperty("IconThemePath").onInterface(m).withGetter([] {
        return std::vector<std::string>{};
    });

    menu->registerSignal("ItemsPropertiesUpdated")
        .onInterface(m)
        .withParameters<std::vector<ItemProperties>,
                        std::vector<sdbus::Struct<int32_t, std::vector<std::string>>>>("updatedProps",
                                                                                       "removedProps");
    // SendChanges emits this with the current revision and the root as parent.
    menu->registerSignal("LayoutUpdated")
        .onInterface(m)
        .withParameters<uint32_t, int32_t>("revision", "parent");
    menu->registerSignal("ItemActivationRequested")
        .onInterface(m)
        .withParameters<int32_t, uint32_t>("id", "timestamp");
    menu->finishRegistration();
}

// The menu is flat. A non-root parent gets just its own entry with no children. The root with
// depth 0 gets no children. Any other depth, negative included, gets every entry as a childless
// child. For example, parent 0 with depth -1 returns the root plus all entries.
std::tuple<uint32_t, Layout> CSniItem::State::GetLayout(int32_t parent, int32_t depth,
                                                        const std::vector<std::string>& names) {
    // Copies, so the reply is built without holding the mutex.
    const auto [menuRevision, entries] = Menu();
    if (parent != CSniMenu::kRootId) {
        const CSniMenu::Entry* entry = entries.Find(parent);
        if (!entry) {
            UnknownId(parent);
        }
        return {menuRevision,
                Layout(entry->id, Only(EntryProperties(*entry), names), std::vector<sdbus::Variant>{})};
    }
    std::vector<sdbus::Variant> children;
    if (depth != 0) {
        for (const CSniMenu::Entry& entry : entries.Entries()) {
            children.emplace_back(
                Layout(entry.id, Only(EntryProperties(entry), names), std::vector<sdbus::Variant>{}));
        }
    }
    return {menuRevision, Layout(CSniMenu::kRootId, Only(RootProperties(), names), std::move(children))};
}

// Empty ids means every entry, but not the root. Unknown ids are skipped without error, and a
// repeated id appears once per repetition.
std::vector<ItemProperties> CSniItem::State::GetGroupProperties(const std::vector<int32_t>& ids,
                                                                const std::vector<std::string>& names) {
    const CSniMenu entries = Menu().second;
    std::vector<ItemProperties> result;
    const auto add = [&](int32_t id) {
        if (id == CSniMenu::kRootId) {
            result.emplace_back(id, Only(RootProperties(), names));
        } else if (const CSniMenu::Entry* entry = entries.Find(id)) {
            result.emplace_back(id, Only(EntryProperties(*entry), names));
        }
    };
    if (ids.empty()) {
        for (const CSniMenu::Entry& entry : entries.Entries()) {
            add(entry.id);
        }
    }
    for (int32_t id : ids) {
        add(id);
    }
    return result;
}

// The root has no entry and is answered from RootProperties. An unknown id, or a name the chosen
// map lacks, throws InvalidArgs.
sdbus::Variant CSniItem::State::GetProperty(int32_t id, const std::string& name) {
    const CSniMenu entries = Menu().second;
    const CSniMenu::Entry* entry = entries.Find(id);
    if (id != CSniMenu::kRootId && !entry) {
        UnknownId(id);
    }
    const Properties properties = entry ? EntryProperties(*entry) : RootProperties();
    const auto it = properties.find(name);
    if (it == properties.end()) {
        throw sdbus::Error(kInvalidArgs, "no property " + name);
    }
    return it->second;
}

// The root counts as known. CommandOf yields nothing for it, or for separators or disabled
// entries, so clicks on those are accepted and post nothing. For a command the posted wParam is
// its command number.
bool CSniItem::State::Event(int32_t id, const std::string& event) {
    const CSniMenu entries = Menu().second;
    if (id != CSniMenu::kRootId && !entries.Find(id)) {
        return false;
    }
    // Only a click chooses; hovering, opening and closing change nothing.
    if (event == "clicked") {
        if (const auto command = entries.CommandOf(id)) {
            Post(plat::WM_COMMAND, *command);
        }
    }
    return true;
}

// The arg0 filter limits the match to the watcher's own name. A signal whose arguments cannot be
// read is ignored.
void CSniItem::State::WatchWatcher() {
    const std::string rule = "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                             "member='NameOwnerChanged',arg0='" +
                             options.watcherName + "'";
    ownerMatch = connection->addMatch(rule, [this](sdbus::Message& signal) {
        std::string name, before, after;
        try {
            signal >> name >> before >> after;
        } catch (const sdbus::Error&) {
            return;
        }
        // An empty new owner means the watcher's name was released.
        if (after.empty()) {
            Post(options.hostMessage, 0);
        } else {
            // A new watcher knows nothing of the items of the one before.
            RegisterWithWatcher();
        }
    });
}

// Asynchronous, so the bus thread keeps serving the watcher's property reads while it waits. A
// reply posts 1; an error or a timeout after kRegisterTimeout posts 0; a failure to send at all
// posts 0 at once.
void CSniItem::State::RegisterWithWatcher() {
    try {
        [[maybe_unused]] auto call = watcher->callMethodAsync("RegisterStatusNotifierItem")
                                         .onInterface(kWatcherName)
                                         .withTimeout(kRegisterTimeout)
                                         .withArguments(busName)
                                         .uponReplyInvoke([this](const sdbus::Error* error) {
                                             Post(options.hostMessage, error == nullptr ? 1 : 0);
                                         });
    } catch (const sdbus::Error&) {
        Post(options.hostMessage, 0);
    }
}

// Takes and clears `pending` under the lock, then emits outside it, so Publish never waits on the
// bus. Returns false once `stop` is set, which tells Run to tear down.
bool CSniItem::State::SendChanges() {
    unsigned changes = 0;
    uint32_t menuRevision = 0;
    {
        std::lock_guard lock(mutex);
        if (stop) {
            return false;
        }
        changes = std::exchange(pending, 0u);
        menuRevision = revision;
    }
    const char* const i = kItemInterface;
    if (changes & kTitleChanged) {
        item->emitSignal("NewTitle").onInterface(i);
    }
    if (changes & kIconChanged) {
        item->emitSignal("NewIcon").onInterface(i);
    }
    if (changes & kTipChanged) {
        item->emitSignal("NewToolTip").onInterface(i);
    }
    if (changes & kMenuChanged) {
        menu->emitSignal("LayoutUpdated")
            .onInterface(kMenuInterface)
            .withArguments(menuRevision, CSniMenu::kRootId);
    }
    return true;
}

// The objects and the proxy are all created on the one connection. Disconnect releases them before
// the connection itself.
void CSniItem::State::Connect() {
    connection = options.busAddress.empty()
                     ? sdbus::createSessionBusConnection()
                     : sdbus::createSessionBusConnectionWithAddress(options.busAddress);
    // sdbus-c++ throws sdbus::Error when the name cannot be taken; Run catches it.
    connection->requestName(busName);
    RegisterItem();
    RegisterMenu();
    watcher = sdbus::createProxy(*connection, options.watcherName, kWatcherPath);
    WatchWatcher();
}

void CSniItem::State::Run() {
    try {
        // Even the connection is made here: the window's thread never waits for the bus.
        Connect();
        // Runs after Connect, so the item and menu objects already exist when the watcher comes to
        // read them.
        RegisterWithWatcher();
        for (;;) {
            // Serves every queued request before any signal is sent.
            while (connection->processPendingRequest()) {
            }
            if (!SendChanges()) {
                Disconnect();
                return;
            }
            const auto wait = connection->getEventLoopPollData();
            pollfd fds[2] = {{wait.fd, wait.events, 0}, {wakeRead.Get(), POLLIN, 0}};
            // -1 waits until the bus fd or the pipe is ready, unless the bus has a timer. Rounding
            // up keeps poll from waking just before the deadline and spinning: 0.3 ms becomes 1
            // ms.
            int timeout = -1;
            if (const auto relative = wait.getRelativeTimeout()) {
                timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*relative).count());
            }
            // EINTR simply goes round again. Other poll errors leave the loop and end in the
            // host-gone post below.
            if (poll(fds, 2, timeout) < 0 && errno != EINTR) {
                break;
            }
            char drain[64];
            // The non-blocking read fails once the pipe is empty, which ends this loop. Many Wake
            // calls collapse into one pass.
            while (read(wakeRead.Get(), drain, sizeof drain) > 0) {
            }
        }
    } catch (const sdbus::Error&) {
        // No bus, or it went away: there is no watcher to show the item.
    }
    // Also reached after a break or an exception, so the bus objects are always released on this
    // thread.
    Disconnect();
    // While the destructor is stopping the item, the window is told nothing.
    std::lock_guard lock(mutex);
    if (!stop) {
        Post(options.hostMessage, 0);
    }
}

// The proxy, the objects and the match slot go first, then the connection they were made on.
void CSniItem::State::Disconnect() {
    watcher.reset();
    menu.reset();
    item.reset();
    ownerMatch.reset();
    connection.reset();
}

CSniItem::CSniItem(std::unique_ptr<State> state) : m_state(std::move(state)) {}

// Setting `stop` under the lock and then waking poll makes SendChanges return false, so Run
// disconnects and returns. If Run already ended on an error, join returns at once.
CSniItem::~CSniItem() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stop = true;
    }
    m_state->Wake();
    // The thread lets go of everything on the bus before it ends.
    m_state->thread.join();
}

// A pipe failure returns null before any thread exists.
std::unique_ptr<CSniItem> CSniItem::Start(Options options, Content content) {
    auto state = std::make_unique<State>();
    auto wake = plat::OpenPipe(plat::PipeMode::NonBlocking);
    if (!wake) {
        return nullptr;
    }
    state->wakeRead = std::move(wake->read);
    state->wakeWrite = std::move(wake->write);
    state->options = std::move(options);
    // Must precede the move on the next line, which leaves `content.icon` moved-from.
    state->pixmap = SniPixmapBytes(content.icon);
    state->content = std::move(content);
    // Unique per process and item: the second item of process 1234 is
    // org.kde.StatusNotifierItem-1234-2.
    state->busName =
        "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++g_itemCount);
    // Moving the unique_ptr into CSniItem keeps State at this address, and the destructor joins
    // before State is freed.
    State* running = state.get();
    state->thread = std::thread([running] { running->Run(); });
    return std::unique_ptr<CSniItem>(new CSniItem(std::move(state)));
}

// Only the parts that differ set bits. Icon bytes are recomputed only for a new icon, and the
// revision rises only for a new menu. An unchanged Content returns without waking the thread;
// otherwise the whole Content is replaced.
void CSniItem::Publish(Content content) {
    {
        std::lock_guard lock(m_state->mutex);
        Content& now = m_state->content;
        unsigned changes = 0;
        changes |= now.title != content.title ? kTitleChanged : 0u;
        changes |= now.tip != content.tip ? kTipChanged : 0u;
        if (!(now.icon == content.icon)) {
            changes |= kIconChanged;
            m_state->pixmap = SniPixmapBytes(content.icon);
        }
        if (!(now.menu == content.menu)) {
            changes |= kMenuChanged;
            ++m_state->revision;
        }
        if (changes == 0) {
            return;
        }
        m_state->pending |= changes;
        now = std::move(content);
    }
    m_state->Wake();
}

const std::string& CSniItem::BusName() const {
    return m_state->busName;
}
