#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace tt {

// A few threads that write screenshots for the whole run, started with the first shot: a script
// with many shots makes no threads per shot.
class ShotWriters {
public:
    explicit ShotWriters(std::size_t threads) : threadCount_(threads) {}
    // Writes what is queued first.
    ~ShotWriters();
    ShotWriters(const ShotWriters&) = delete;
    ShotWriters& operator=(const ShotWriters&) = delete;

    // Copies the frame at once and writes the copy on a writer thread; answers the error, empty
    // when written. Nothing when there is no memory for the copy (SDL_GetError says why).
    std::optional<std::future<std::string>> write(const SDL_Surface* frame, const std::string& pngPath);

private:
    void work();
    SDL_Surface* copyOf(const SDL_Surface* frame);
    void keepOrFree(SDL_Surface* written);

    std::size_t threadCount_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::packaged_task<std::string()>> queue_;
    bool stopping_ = false;
    // A written frame for the next copy: a new surface is cleared and its pages faulted in first,
    // which costs more than copying into it. One is enough while shots come slower than they are written.
    SDL_Surface* spare_ = nullptr;
    std::vector<std::thread> threads_;
};

}  // namespace tt
