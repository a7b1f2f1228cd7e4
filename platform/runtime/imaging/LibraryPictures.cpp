#include "LibraryPictures.h"

#include "DecodeFailure.h"
#include "LibraryPicturesModule.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace imaging {
namespace {

struct LoadedModule {
    const LibraryPictureOpeners *openers = nullptr;
    QString failure; // why it did not load
};

bool isWithin(const std::filesystem::path &path, const std::filesystem::path &folder)
{
    const auto [inPath, inFolder] =
        std::mismatch(path.begin(), path.end(), folder.begin(), folder.end());
    return inFolder == folder.end();
}

// Where the module is: under the library folder beside an installed program's bin folder, or
// in the build folder for a program built there. A full path, so that no search path (the
// current folder least of all) can offer another file in its place.
std::filesystem::path modulePath()
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const fs::path installed = program.parent_path() / MODULES_FROM_BIN / LibraryPicturesModuleFile;
    if (!fs::exists(installed, error) && isWithin(program, BUILD_FOLDER))
        return fs::path(BUILD_FOLDER) / LibraryPicturesModuleFile;
    return installed;
}

LoadedModule load()
{
    const std::string path = modulePath().string();
    // Never closed: the readers it made may live until the program ends.
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return {nullptr, QString::fromLocal8Bit(dlerror())};
    using Entry = const LibraryPictureOpeners *(*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, "sorabelLibraryPictures"));
    const LibraryPictureOpeners *openers = entry ? entry() : nullptr;
    if (!openers || openers->version != LibraryPictureOpeners::CurrentVersion)
        return {nullptr, QStringLiteral("%1 is of another build").arg(LibraryPicturesModuleFile)};
    return {openers, {}};
}

const LibraryPictureOpeners &openers(const QString &path)
{
    static const LoadedModule module = load();
    if (!module.openers)
        throw decodeFailure(path, module.failure);
    return *module.openers;
}

} // namespace

std::unique_ptr<PictureReader> openLibraryPicture(ImageFormat format, const QByteArray &bytes,
                                                  const QString &path)
{
    const LibraryPictureOpeners &module = openers(path);
    switch (format) {
    case ImageFormat::Avif:
        return module.avif(bytes, path);
    case ImageFormat::Heif:
        return module.heif(bytes, path);
    case ImageFormat::JpegXl:
        return module.jpegXl(bytes, path);
    default:
        throw decodeFailure(path, QStringLiteral("not a format of the library module"));
    }
}

std::unique_ptr<PictureFrames> openAvifFrames(const QByteArray &bytes, const QString &name)
{
    return openers(name).avifFrames(bytes, name);
}

} // namespace imaging
