// Starting and stopping the private dbus-daemon and the activated service.
#include "private_bus.h"

#include "platform/os/helper_process.h"

#include <sdbus-c++/sdbus-c++.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Writes a session-bus configuration that listens on a new socket under /tmp, activates services
// from the build-time service directory, and lets any client send to, eavesdrop on and own any
// name.
void WriteConfig(const std::string& path) {
    std::ofstream(path)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>\n"
           "<servicedir>" KAVOX_DBUS_SERVICE_DIR "</servicedir>\n"
           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
}

} // namespace

double CpuMilliseconds(pid_t pid) {
    // The scheduler's figure is in nanoseconds (of the main thread, where the work is done);
    // the one in stat counts whole clock ticks.
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double onCpu = 0;
    if (schedstat >> onCpu) {
        return onCpu / 1e6;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The command name sits in parentheses and may hold spaces, so fields are read after the last
    // ')'; skipping eleven fields from the state onward leaves utime and stime, fields 14 and 15.
    const size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(end + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) {
        fields >> skip;
    }
    double user = 0, system = 0;
    fields >> user >> system;
    // With 100 ticks per second, 230 user plus 20 system ticks give 250 * 1000 / 100 = 2500 ms.
    return (user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

PrivateBus::PrivateBus() {
    const std::string root = m_folder.Path();
    setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
    setenv("KAVOX_REGISTRY", (root + "/registry").c_str(), 1);
    WriteConfig(root + "/bus.conf");

    auto daemon = plat::StartHelper(
        {"dbus-daemon", "--config-file=" + root + "/bus.conf", "--nofork", "--print-address=1"},
        {.output = plat::HelperStream::Pipe});
    // On failure m_address stays empty, so Started() is false, and m_daemon stays 0, so the
    // destructor signals nothing.
    if (!daemon) {
        return;
    }
    m_daemon = daemon->pid;
    char buffer[512];
    std::string line;
    ssize_t got = 0;
    // The daemon prints its address and a newline; read may deliver it in pieces, so chunks are
    // appended until a newline arrives or the pipe ends.
    while (line.find('\n') == std::string::npos &&
           (got = read(daemon->output.Get(), buffer, sizeof buffer)) > 0) {
        line.append(buffer, static_cast<size_t>(got));
    }
    m_address = line.substr(0, line.find('\n'));
    setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
}

PrivateBus::~PrivateBus() {
    // The service goes first, since ServicePid asks the daemon and would get 0 once the daemon is
    // gone.
    if (ServicePid() > 0) {
        KillService();
    }
    if (m_daemon > 0) {
        kill(m_daemon, SIGTERM);
        waitpid(m_daemon, nullptr, 0);
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

pid_t PrivateBus::ServicePid() const {
    try {
        // An unowned name comes back as a D-Bus error, which, like a failed connection, yields 0.
        auto connection = sdbus::createSessionBusConnection();
        auto proxy = sdbus::createProxy(*connection, "org.freedesktop.DBus", "/org/freedesktop/DBus");
        uint32_t pid = 0;
        proxy->callMethod("GetConnectionUnixProcessID")
            .onInterface("org.freedesktop.DBus")
            .withArguments(std::string("com.kavox.DeviceService1"))
            .storeResultsTo(pid);
        return static_cast<pid_t>(pid);
    } catch (const sdbus::Error&) {
        return 0;
    }
}

void PrivateBus::KillService() {
    const pid_t pid = ServicePid();
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGKILL);
    // Polls every 10 ms, at most 500 times (about 5 s), until the bus reports an owner other than
    // the killed pid.
    for (int i = 0; i < 500 && ServicePid() == pid; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int PrivateBus::DeviceCtl(const std::string& arguments, std::string* output) const {
    const std::string command = std::string(KAVOX_DEVICECTL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[4096];
    std::string text;
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        text.append(buffer, got);
    }
    const int status = pclose(pipe);
    if (output != nullptr) {
        *output = text;
    }
    // -1 covers both a failed popen and a command that did not exit normally, such as one killed
    // by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
