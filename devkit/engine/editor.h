#pragma once

#include <windows.h>

#include <functional>
#include <utility>

namespace stand_in {

// A plain child window. A click in it sets the level: nothing at its left edge, full at its right.
class Editor {
public:
    static constexpr int width = 400;
    static constexpr int height = 120;

    explicit Editor(std::function<void(float)> clickHandler) : onClick(std::move(clickHandler)) {}
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    ~Editor() { close(); }

    void setParent(HWND hostWindow) { parent = hostWindow; }
    bool open();
    void close();

private:
    static LRESULT CALLBACK handleMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam);

    std::function<void(float)> onClick;
    HWND parent = nullptr;
    HWND window = nullptr;
};

} // namespace stand_in
