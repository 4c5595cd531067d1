// A stand-in for the main window until the real one replaces this file: the main skin on
// the main window's template, run modally, doing nothing else. It lets the program start,
// reach the mouse and show its window end to end.
#include "config/main_window_factory.h"

#include "skin/popup_box.h"

namespace {

class CStandInMainWindow final : public IMainWindow {
public:
    explicit CStandInMainWindow(const MainWindowArgs& args)
        : m_panel(kTemplateMainWindow, args.skinFile, nullptr) {}

    void RunModal() override { m_panel.DoModal(); }
    void OnDeviceArrival(IGenDevice* /*device*/) override {}
    plat::HWND Window() const override { return m_panel.GetSafeHwnd(); }

private:
    CPopupBox m_panel;
};

} // namespace

std::unique_ptr<IMainWindow> MakeMainWindow(const MainWindowArgs& args) {
    return std::make_unique<CStandInMainWindow>(args);
}
