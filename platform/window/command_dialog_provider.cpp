// zenity and kdialog as dialog providers.
#include "platform/window/command_dialog_provider.h"

#include "platform/core/message_queue.h"
#include "platform/os/helper_process.h"
#include "platform/text/utf.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace plat {

namespace {

// Joins the initial folder and name into one path, adding a slash only when the folder lacks one:
// folder "/home/a" and name "x.txt" give "/home/a/x.txt". An empty folder gives the name alone,
// and both empty give an empty string, which the callers treat as no start path.
std::string StartPath(const FileRequest& request) {
    std::string folder = Utf16ToUtf8(request.initialFolder);
    const std::string name = Utf16ToUtf8(request.initialName);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + name;
}

// Joins a filter's patterns with single spaces and no leading space: "*.txt" and "*.log" give
// "*.txt *.log"; a filter with no patterns gives an empty string.
std::string JoinPatterns(const FileFilter& filter) {
    std::string out;
    for (const std::u16string& p : filter.patterns)
        out += (out.empty() ? "" : " ") + Utf16ToUtf8(p);
    return out;
}

// COLORREF keeps red in the low byte, then green, then blue, so the bytes are printed low to high
// as #rrggbb: RGB(0, 120, 215) becomes "#0078d7". Seven characters plus the terminator fill the
// eight-byte buffer exactly.
std::string HexColor(COLORREF c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return text;
}

// Everything the helper writes, read on a thread of its own until the helper closes its
// end; the waiting thread is woken once, when the answer is complete.
class AnswerReader {
public:
    // m_thread is declared after the other members, so they are all built before the thread starts
    // running Read on them.
    AnswerReader(UniqueFd output, DWORD waiter)
        : m_output(std::move(output)), m_thread([this, waiter] { Read(waiter); }) {}
    // Joining here keeps the object alive while Read still writes into it; Read ends only when the
    // helper's output reaches end of file or fails.
    ~AnswerReader() { m_thread.join(); }
    AnswerReader(const AnswerReader&) = delete;
    AnswerReader& operator=(const AnswerReader&) = delete;

    // The acquire load pairs with the release store in Read, so once this returns true every byte
    // appended to m_text is visible to the caller.
    bool Done() const { return m_done.load(std::memory_order_acquire); }
    // Valid once Done().
    const std::string& Text() const { return m_text; }

private:
    void Read(DWORD waiter) {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(m_output.Get(), buffer, sizeof buffer);
            // A read cut short by a signal is retried; end of file or any other error ends the
            // loop and keeps what was read so far.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            m_text.append(buffer, static_cast<size_t>(n));
        }
        // The flag is set before the waiter is woken, so the woken thread finds Done() true when
        // it checks.
        m_done.store(true, std::memory_order_release);
        WakeThread(waiter);
    }

    UniqueFd m_output;
    std::string m_text;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// Handles the thread's messages until the reader is done, sleeping in between: the thread
// wakes for its messages, its timers and the end of the answer, not on a clock of its own.
// A quit request that arrives meanwhile is kept for the thread's own loop.
void PumpUntilAnswered(const AnswerReader& reader) {
    std::optional<int> quit;
    for (;;) {
        MSG msg;
        // All pending messages are handled first; a WM_QUIT is held back rather than handled, so
        // the pump keeps waiting for the answer.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                quit = static_cast<int>(msg.wParam);
            else
                PumpMessage(msg);
        }
        // The reader's flag is checked only between rounds of messages; WaitMessage then sleeps
        // until another message or the reader's wake-up comes.
        if (reader.Done())
            break;
        WaitMessage();
    }
    // The quit code is posted again only after the answer, so the caller's own message loop still
    // sees it.
    if (quit)
        PostQuitMessage(*quit);
}

// Runs the helper and returns its standard output when it ends with status 0. The UI
// thread's messages are handled while it runs, so the program keeps painting.
std::optional<std::string> RunHelper(const std::vector<std::string>& args) {
    // Only standard output is piped back; error output is discarded.
    auto helper = StartHelper(args, {.output = HelperStream::Pipe, .errors = HelperStream::Discard});
    // A helper that cannot be started gives no answer, the same as a failed run.
    if (!helper)
        return std::nullopt;
    std::string output;
    {
        // The reader lives in its own block so its destructor joins the reading thread before the
        // process is reaped below.
        AnswerReader reader(std::move(helper->output), GetCurrentThreadId());
        PumpUntilAnswered(reader);
        output = reader.Text();
    }
    int status = 0;
    // Reaps the helper, retrying the wait when a signal interrupts it.
    while (waitpid(helper->pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Only a normal exit with status 0 counts as an answer; a non-zero exit or an end by signal
    // returns nothing.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    // Trailing line breaks are stripped, so "/tmp/a.txt\n" becomes "/tmp/a.txt"; breaks inside the
    // text stay.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

// Looks for an executable file of that name in each PATH folder in turn. Entries are split at
// colons and empty ones are skipped: "/usr/bin::/bin" tries "/usr/bin/name" and then "/bin/name".
// No PATH variable means not found.
bool OnPath(const char* name) {
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        // The last entry has no colon after it, so the rest becomes empty and the loop ends after
        // this folder.
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> CommandDialogProvider::ZenityFileArguments(const FileRequest& request) {
    // --confirm-overwrite is added only for a save request that asks for an overwrite prompt.
    std::vector<std::string> args{"zenity", "--file-selection"};
    if (request.save) {
        args.emplace_back("--save");
        if (request.overwritePrompt)
            args.emplace_back("--confirm-overwrite");
    }
    if (!request.title.empty())
        args.push_back("--title=" + Utf16ToUtf8(request.title));
    if (const std::string start = StartPath(request); !start.empty())
        args.push_back("--filename=" + start);
    for (const FileFilter& f : request.filters)
        args.push_back("--file-filter=" + Utf16ToUtf8(f.name) + " | " + JoinPatterns(f));
    return args;
}

std::vector<std::string> CommandDialogProvider::KdialogFileArguments(const FileRequest& request) {
    std::vector<std::string> args{"kdialog", request.save ? "--getsavefilename" : "--getopenfilename"};
    const std::string start = StartPath(request);
    // kdialog takes the start path as the argument right after the mode, so "." is passed when the
    // request names none.
    args.push_back(start.empty() ? "." : start);
    std::string filters;
    for (const FileFilter& f : request.filters)
        filters += (filters.empty() ? "" : "\n") + JoinPatterns(f) + "|" + Utf16ToUtf8(f.name);
    if (!filters.empty())
        args.push_back(filters);
    if (!request.title.empty()) {
        args.emplace_back("--title");
        args.push_back(Utf16ToUtf8(request.title));
    }
    return args;
}

std::vector<std::string> CommandDialogProvider::ZenityColorArguments(const ColorRequest& request) {
    std::vector<std::string> args{"zenity", "--color-selection", "--color=" + HexColor(request.initial)};
    if (!request.title.empty())
        args.push_back("--title=" + Utf16ToUtf8(request.title));
    return args;
}

std::vector<std::string> CommandDialogProvider::KdialogColorArguments(const ColorRequest& request) {
    // --default and its value are separate arguments here, unlike zenity's single --color=
    // argument.
    std::vector<std::string> args{"kdialog", "--getcolor", "--default", HexColor(request.initial)};
    if (!request.title.empty()) {
        args.emplace_back("--title");
        args.push_back(Utf16ToUtf8(request.title));
    }
    return args;
}

// Accepts "#rrggbb" with hex digits of either case, or "rgb(r,g,b)" and "rgba(r,g,b,a)" with
// decimal parts from 0 to 255; anything else gives no colour.
std::optional<COLORREF> CommandDialogProvider::ParseColorAnswer(std::string_view text) {
    if (text.size() == 7 && text[0] == '#') {
        unsigned value = 0;
        // The six hex digits build one number with red highest: "#0078d7" gives 0x0078d7, which
        // splits into red 0x00, green 0x78 and blue 0xd7.
        for (char c : text.substr(1)) {
            const int digit =
                std::isxdigit(static_cast<unsigned char>(c))
                    ? (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10))
                    : -1;
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return RGB(std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value));
    }
    const bool alpha = text.starts_with("rgba(");
    if (!alpha && !text.starts_with("rgb("))
        return std::nullopt;
    if (text.empty() || text.back() != ')')
        return std::nullopt;
    // Strips "rgb(" or "rgba(" and the closing parenthesis, leaving "0,120,215" for
    // "rgb(0,120,215)".
    text = text.substr(alpha ? 5 : 4);
    text.remove_suffix(1);
    int parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        size_t used = 0;
        int value = 0;
        // At most four digits are read per part, enough for a zero-padded part such as 0255; no
        // digit at all or a value above 255 is refused.
        while (used < text.size() && used < 4 && std::isdigit(static_cast<unsigned char>(text[used])))
            value = value * 10 + (text[used++] - '0');
        if (used == 0 || value > 255)
            return std::nullopt;
        parts[i] = value;
        text.remove_prefix(used);
        const bool last = i == 2;
        // A comma must follow red and green, and also blue in the rgba form; the alpha after that
        // comma is not read.
        if (!last || alpha) {
            if (text.empty() || text.front() != ',')
                return std::nullopt;
            text.remove_prefix(1);
        }
    }
    // In the rgb form nothing may follow blue, so "rgb(1,2,3,4)" is refused.
    if (!alpha && !text.empty())
        return std::nullopt;
    return RGB(std::uint8_t(parts[0]), std::uint8_t(parts[1]), std::uint8_t(parts[2]));
}

// Prefers kdialog when XDG_CURRENT_DESKTOP contains "KDE" and kdialog is on PATH; otherwise
// zenity, then kdialog, and no tool when neither is found.
std::optional<CommandDialogProvider::Tool> CommandDialogProvider::FindTool() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    const bool kde = desktop && std::string_view(desktop).find("KDE") != std::string_view::npos;
    if (kde && OnPath("kdialog"))
        return Tool::Kdialog;
    if (OnPath("zenity"))
        return Tool::Zenity;
    if (OnPath("kdialog"))
        return Tool::Kdialog;
    return std::nullopt;
}

std::optional<std::u16string> CommandDialogProvider::ChooseFile(const FileRequest& request) {
    const auto answer =
        RunHelper(m_tool == Tool::Zenity ? ZenityFileArguments(request) : KdialogFileArguments(request));
    // An empty answer counts as no choice, like a failed run.
    if (!answer || answer->empty())
        return std::nullopt;
    return Utf8ToUtf16(*answer);
}

std::optional<COLORREF> CommandDialogProvider::ChooseColor(const ColorRequest& request) {
    const auto answer =
        RunHelper(m_tool == Tool::Zenity ? ZenityColorArguments(request) : KdialogColorArguments(request));
    if (!answer)
        return std::nullopt;
    // A reply the parser does not accept gives no colour.
    return ParseColorAnswer(*answer);
}

} // namespace plat
