// Hearing that the desktop's active window changed, for a program that follows the user from
// window to window. A display backend that can see the change installs a source, which runs
// only while someone listens; without one (the headless platform) nothing is heard unless a
// test announces a change with NotifyActiveWindowChanged.
#pragma once

#include <functional>
#include <memory>

namespace plat {

class ActiveWindowWatch {
public:
    // `listener` is called, on a thread of the source's choosing, at every change until the
    // watch is destroyed. It must not block.
    static std::unique_ptr<ActiveWindowWatch> Start(std::function<void()> listener);
    ~ActiveWindowWatch();
    ActiveWindowWatch(const ActiveWindowWatch&) = delete;
    ActiveWindowWatch& operator=(const ActiveWindowWatch&) = delete;

private:
    explicit ActiveWindowWatch(int id) : m_id(id) {}
    int m_id;
};

// What a backend installs: given the function to call at each change, it starts watching and
// returns the function that stops it. An empty source removes the installed one.
using ActiveWindowSource = std::function<std::function<void()>(std::function<void()> changed)>;
void SetActiveWindowSource(ActiveWindowSource source);

// Tells every listener that the active window changed (backends and tests).
void NotifyActiveWindowChanged();

} // namespace plat
