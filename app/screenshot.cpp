#include "app/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <variant>

#include "app/desktop/offscreen.h"
#include "platform/core/game.h"
#include "platform/system/durable_file.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace lumivar {

bool WritePng(SDL_Surface& surface, const std::string& path, std::string& error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        error = std::string("screenshot: cannot convert the frame: ") + SDL_GetError();
        return false;
    }

    // Through a link to the file it names (the link stays); onto a regular
    // file or none, never over a FIFO, a device or a folder.
    const std::variant<std::filesystem::path, std::string> followed = FollowLinks(path);
    if (const std::string* failure = std::get_if<std::string>(&followed)) {
        error = "screenshot: cannot write " + path + ": " + *failure;
        SDL_FreeSurface(rgba);
        return false;
    }
    const std::string target = std::get<std::filesystem::path>(followed).string();
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        error = "screenshot: cannot write " + path + ": " +
                (S_ISDIR(existing.st_mode) ? "a folder" : "not a regular file (a FIFO or a device)");
        SDL_FreeSurface(rgba);
        return false;
    }

    // Beside the target, then renamed over it, so a reader never sees half a file.
    const std::string partial = target + ".partial-" + std::to_string(::getpid());
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        error = "screenshot: cannot write " + path + ": " + std::strerror(errno);
        SDL_FreeSurface(rgba);
        return false;
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    SDL_LockSurface(rgba);
    const int written = png_image_write_to_stdio(&image, file, 0, rgba->pixels, rgba->pitch, nullptr);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);

    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const int flushErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (written == 0 || !flushed || !closed) {
        error = "screenshot: cannot write " + path + ": " +
                (written == 0 ? std::string(image.message) : std::string(std::strerror(flushErrno)));
        std::remove(partial.c_str());
        return false;
    }
    if (std::rename(partial.c_str(), target.c_str()) != 0) {
        error = "screenshot: cannot write " + path + ": " + std::strerror(errno);
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

bool RenderOffscreen(Game& game, int width, int height, const std::string& pngPath, std::string& error,
                     bool debugDraw) {
    std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(width, height, game.Log(), error);
    if (target == nullptr) return false;
    target->Renderer().SetDebugDraw(debugDraw);

    // The headless run projects taps through the camera's own viewport; the
    // picture must not change what the run does, so the view is put back.
    struct SavedView {
        Ref<Camera> camera;
        int width, height;
    };
    std::vector<SavedView> saved;
    for (const auto& object : game.Objects())
        if (Camera* camera = object->IsDestroyed() ? nullptr : object->GetComponent<Camera>())
            saved.push_back({camera->SelfRef<Camera>(), camera->ViewportWidth(), camera->ViewportHeight()});
    UiSystem* ui = game.FindModule<UiSystem>();
    const Vec2 savedScreen = ui != nullptr ? ui->ScreenSize() : Vec2(0.0f);

    target->Draw(game);
    const bool written = target->WritePng(pngPath, error);

    for (const SavedView& view : saved)
        if (Camera* camera = view.camera.Get()) camera->SetViewportSize(view.width, view.height);
    if (ui != nullptr) ui->SetScreenSize(savedScreen);
    return written;
}

}  // namespace lumivar
