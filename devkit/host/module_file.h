#pragma once

#include <clap/clap.h>

#include <windows.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace devkit {

// A .clap file, loaded and initialised as any host does it.
class ModuleFile {
public:
    // Throws when the file does not load or is no CLAP module.
    explicit ModuleFile(const std::filesystem::path& path)
        : library(LoadLibraryW(path.c_str()), FreeLibrary) {
        if (!library) {
            throw std::runtime_error("the module did not load, error " + std::to_string(GetLastError()));
        }
        record = reinterpret_cast<const clap_plugin_entry_t*>(GetProcAddress(library.get(), "clap_entry"));
        if (record == nullptr || !record->init(reinterpret_cast<const char*>(path.u8string().c_str()))) {
            throw std::runtime_error("the module has no working clap_entry");
        }
    }
    ~ModuleFile() { record->deinit(); }

    const clap_plugin_entry_t& entry() const { return *record; }
    HMODULE handle() const { return library.get(); }

private:
    std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&FreeLibrary)> library;
    const clap_plugin_entry_t* record = nullptr;
};

} // namespace devkit
