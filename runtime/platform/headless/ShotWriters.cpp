#include "runtime/platform/headless/ShotWriters.h"

#include <SDL.h>

#include "runtime/platform/sdldraw/SdlFiles.h"

namespace tt {

ShotWriters::~ShotWriters() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& t : threads_) t.join();
}

std::future<std::string> ShotWriters::write(SDL_Surface* frame, const std::string& pngPath) {
    std::packaged_task<std::string()> task([frame, pngPath] {
        std::string error;
        savePng(frame, pngPath, error);
        SDL_FreeSurface(frame);
        return error;
    });
    std::future<std::string> written = task.get_future();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        if (threads_.size() < threadCount_) threads_.emplace_back(&ShotWriters::work, this);
    }
    queued_.notify_one();
    return written;
}

void ShotWriters::work() {
    for (;;) {
        std::packaged_task<std::string()> task;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
}

}  // namespace tt
