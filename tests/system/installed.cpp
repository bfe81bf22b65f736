#include "installed.h"

#include "host/installer.h"

#include <shlobj.h>

#include <fstream>
#include <iterator>

namespace {

std::string textOf(HWND window) {
    wchar_t text[1024]{};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return utf8(text);
}

fs::path findLogPath() {
    wchar_t appData[MAX_PATH]{};
    wchar_t program[MAX_PATH]{};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return fs::path(appData) / "Trevik Sound Works, Inc" / "quillwave QRVA" /
           (L"quillwave QRVA_CLAP_" + fs::path(program).stem().native() + L".log");
}

} // namespace

std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

BoxCloser::BoxCloser()
    : watcher([this](const std::stop_token& stop) {
          for (; !stop.stop_requested(); Sleep(10)) {
              closeIfBox(FindWindowW(L"#32770", nullptr));
          }
      }) {}

Texts BoxCloser::take() {
    const std::lock_guard lock(mutex);
    return std::exchange(boxes, {});
}

void BoxCloser::closeIfBox(HWND window) {
    if (!IsWindowVisible(window)) {
        return;
    }
    std::string box = textOf(window) + '|';
    for (HWND label = nullptr; (label = FindWindowExW(window, label, L"Static", nullptr)) != nullptr;) {
        box += textOf(label);
    }
    {
        const std::lock_guard lock(mutex);
        boxes.push_back(box);
    }
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    while (IsWindowVisible(window)) {
        Sleep(1);
    }
}

Installed::Installed() : logPath(findLogPath()) {
    devkit::registerEngine(enginePath);
    devkit::registerContent(contentFolder);
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(u8"" QRVA_CONTENT_FOLDER, contentFolder, fs::copy_options::recursive);
    place("qrva_stand_in", enginePath);
}

Installed::~Installed() {
    EXPECT_EQ(boxes.take(), Texts{});
    EXPECT_EQ(GetModuleHandleW(enginePath.c_str()), nullptr) << "the engine is still loaded";
}

void Installed::place(const std::string& engineName, const fs::path& target) {
    fs::remove(target);
    fs::copy_file(buildFolder / "engines" / (engineName + ".dll"), target);
}
