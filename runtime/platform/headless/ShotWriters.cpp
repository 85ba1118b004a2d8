/*
 * Copies each frame on the calling thread and saves it as a PNG on a writer thread. write() queues
 * the save as a packaged task, work() takes tasks in the order they came, and the future carries
 * the error back. One mutex guards the queue, the stop flag and the spare surface, which passes
 * from a finished save to the next copy.
 */
#include "runtime/platform/headless/ShotWriters.h"

#include <cstring>

#include <SDL.h>

#include "runtime/platform/sdldraw/SdlFiles.h"

namespace tt {

ShotWriters::~ShotWriters() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a writer cannot find it false and then miss the wake-up before
        // it sleeps.
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& t : threads_) t.join();
    SDL_FreeSurface(spare_);
}

std::optional<std::future<std::string>> ShotWriters::write(const SDL_Surface* frame, const std::string& pngPath) {
    SDL_Surface* copy = copyOf(frame);
    if (!copy) return std::nullopt;
    std::packaged_task<std::string()> task([this, copy, pngPath] {
        std::string error;
        savePng(copy, pngPath, error);  // uses the copy's pixels up
        keepOrFree(copy);
        return error;
    });
    std::future<std::string> written = task.get_future();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        // Each shot adds a thread until threadCount_ is reached; with 2, the third shot starts
        // none.
        if (threads_.size() < threadCount_) threads_.emplace_back(&ShotWriters::work, this);
    }
    queued_.notify_one();
    return written;
}

SDL_Surface* ShotWriters::copyOf(const SDL_Surface* frame) {
    SDL_Surface* copy = nullptr;
    {
        std::lock_guard lock(mutex_);
        // The swap takes the spare out of the member, so no two shots share a surface.
        std::swap(copy, spare_);
    }
    if (copy && (copy->w != frame->w || copy->h != frame->h || copy->format->format != frame->format->format)) {
        SDL_FreeSurface(copy);
        copy = nullptr;
    }
    if (!copy) copy = SDL_CreateRGBSurfaceWithFormat(0, frame->w, frame->h, 32, frame->format->format);
    if (!copy) return nullptr;
    const std::size_t row = std::size_t(frame->w) * frame->format->BytesPerPixel;
    // Row by row, as the two surfaces may pad their rows differently.
    for (int y = 0; y < frame->h; ++y)
        std::memcpy(static_cast<char*>(copy->pixels) + std::ptrdiff_t(y) * copy->pitch,
                    static_cast<const char*>(frame->pixels) + std::ptrdiff_t(y) * frame->pitch, row);
    return copy;
}

void ShotWriters::keepOrFree(SDL_Surface* written) {
    {
        std::lock_guard lock(mutex_);
        if (!spare_) {
            spare_ = written;
            return;
        }
    }
    SDL_FreeSurface(written);
}

void ShotWriters::work() {
    for (;;) {
        std::packaged_task<std::string()> task;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Woken with nothing queued means stopping; shots still queued at that moment are
            // written first.
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
}

}  // namespace tt
