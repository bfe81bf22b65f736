/*
 * Puts a child window into the host's window and turns a left click into a value from 0 to 1 for
 * the handler given at construction. open() makes a system control, ties it to this object and
 * redirects its messages to handleMessage, which finds the object again through the window's user
 * data. WM_NCDESTROY clears the stored handle, so close() may be called repeatedly, or after the
 * parent has gone.
 */
#include "editor.h"

#include <windowsx.h>

#include <algorithm>

namespace stand_in {

// A window of a system class: a class of our own would outlive this library.
bool Editor::open() {
    close();
    window = CreateWindowW(L"STATIC", L"Stand-in engine\nClick to set the level.",
                           WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOTIFY, 0, 0, width, height, parent,
                           nullptr, nullptr, nullptr);
    if (window == nullptr) {
        return false;
    }
    // The address goes in before the procedure is swapped, since handleMessage dereferences it.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&handleMessage));
    return true;
}

void Editor::close() {
    if (window != nullptr) {
        DestroyWindow(window);
    }
}

LRESULT CALLBACK Editor::handleMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* editor = reinterpret_cast<Editor*>(GetWindowLongPtrW(target, GWLP_USERDATA));
    if (message == WM_LBUTTONDOWN) {
        // A click at x = 100 gives 100 / 400 = 0.25.
        editor->onClick(std::clamp(static_cast<float>(GET_X_LPARAM(lParam)) / width, 0.0F, 1.0F));
        return 0;
    }
    // Also when the host destroys the parent first.
    if (message == WM_NCDESTROY) {
        editor->window = nullptr;
    }
    // Only this window's procedure was replaced, so the class still holds the control's own, which
    // does the painting.
    const auto classHandler = reinterpret_cast<WNDPROC>(GetClassLongPtrW(target, GCLP_WNDPROC));
    return CallWindowProcW(classHandler, target, message, wParam, lParam);
}

} // namespace stand_in
