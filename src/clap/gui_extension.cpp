#include "clap/callback.h"
#include "clap/extensions.h"
#include "clap/my_plug.h"
#include "support/text.h"

namespace {

// [main thread] The engine's editor appears only inside a parent window, which a floating one never gets.
bool isApiSupported(const char* api, bool isFloating) {
    return textEquals(api, CLAP_WINDOW_API_WIN32) && !isFloating;
}

// [main thread]
bool getPreferredApi(const char** api, bool* isFloating) {
    *api = CLAP_WINDOW_API_WIN32;
    *isFloating = false;
    return true;
}

} // namespace

// The editor's size is the engine's to choose, and it shows and hides with its parent.
constinit const clap_plugin_gui_t guiExtension{
    .is_api_supported = callback<isApiSupported>,
    .get_preferred_api = callback<getPreferredApi>,
    .create = callback<isApiSupported>,
    .destroy = callback<&my_plug_t::destroyEditor>,
    .set_scale = always<true>,
    .get_size = callback<&my_plug_t::getEditorSize>,
    .can_resize = always<false>,
    .get_resize_hints = always<false>,
    .adjust_size = always<false>,
    .set_size = always<false>,
    .set_parent = callback<&my_plug_t::setEditorParent>,
    .set_transient = always<false>,
    .suggest_title = doNothing,
    .show = always<true>,
    .hide = always<true>,
};

bool my_plug_t::getEditorSize(std::uint32_t* width, std::uint32_t* height) {
    *width = 0;
    *height = 0;
    if (!engineIsLoaded() || !wrapper->createEditor()) {
        return false;
    }
    std::int32_t editorWidth = 0;
    std::int32_t editorHeight = 0;
    // The engine reports the height first.
    if (wrapper->sendTo(wrapper->editorHandle, ENGINE_EDITOR_GET_SIZE,
                        {.p1 = &editorHeight, .p2 = &editorWidth}) != ENGINE_OK) {
        return false;
    }
    *width = static_cast<std::uint32_t>(editorWidth);
    *height = static_cast<std::uint32_t>(editorHeight);
    return true;
}

bool my_plug_t::setEditorParent(const clap_window_t* window) {
    return wrapper && window != nullptr && wrapper->openEditor(window->win32);
}

void my_plug_t::destroyEditor() {
    if (wrapper) {
        wrapper->closeEditor();
    }
}
