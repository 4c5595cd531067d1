// The transfer progress popup as the main window drives it around reads and writes: the
// channel it watches under a caption, its detail line, and showing or hiding it. The
// application owns the popup; the main window only refers to it.
#pragma once

#include <string>

class CProgressMessenger;

class ITransferProgress {
public:
    virtual ~ITransferProgress() = default;

    // Watches `channel` (once, however often it is registered) and gives it `caption`.
    virtual void RegisterChannel(CProgressMessenger* channel, const std::u16string& caption) = 0;
    virtual void SetDetailLine(const std::u16string& text) = 0;
    // Both do nothing while the popup has no thread.
    virtual void ShowWindow() = 0;
    virtual void HideWindow() = 0;

protected:
    ITransferProgress() = default;
    ITransferProgress(const ITransferProgress&) = default;
    ITransferProgress& operator=(const ITransferProgress&) = default;
};
