#include "engine/engine_file.h"

#include "support/log.h"

#include <string_view>

namespace {

constexpr std::uint32_t errorBadPathName = 161;

// The engine may ask the loader for its own path and expect the usual form, so the \\?\ prefix goes wherever
// the path works without it.
std::u16string withoutVerbatimPrefix(const std::u16string& path) {
    constexpr std::u16string_view prefix = u"\\\\?\\";
    constexpr std::u16string_view networkPrefix = u"\\\\?\\UNC\\";
    constexpr std::size_t maxPath = 260;

    std::u16string plain = path;
    if (path.starts_with(networkPrefix)) {
        plain.replace(0, networkPrefix.size(), u"\\\\");
    } else if (path.starts_with(prefix) && path.find(u':') == prefix.size() + 1) {
        plain.erase(0, prefix.size());
    }
    return plain.size() < maxPath ? plain : path;
}

} // namespace

EngineFile::EngineFile(const std::u16string& givenPath)
    : hold(platform::holdFile(givenPath.c_str(), holdError)) {
    if (hold) {
        resolvedPath = withoutVerbatimPrefix(platform::finalPath(hold.get()));
        // Some file systems, such as those of RAM disks, cannot name an open file.
        if (resolvedPath.empty()) {
            resolvedPath = platform::absolutePath(givenPath.c_str());
        }
        if (!resolvedPath.empty()) {
            return;
        }
        hold.reset();
        holdError = errorBadPathName;
    }
    logError("the engine file could not be held against changes, error=", holdError);
    resolvedPath = givenPath;
}

platform::Library EngineFile::load(std::uint32_t& error) const {
    if (!hold) {
        error = holdError;
        return nullptr;
    }
    // The loader adds ".dll" to a name without an extension, unless the name ends in a dot.
    const bool hasExtension = resolvedPath.find(u'.', resolvedPath.rfind(u'\\') + 1) != std::u16string::npos;
    return platform::loadLibrary((hasExtension ? resolvedPath : resolvedPath + u'.').c_str(), error);
}
