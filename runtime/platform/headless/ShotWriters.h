#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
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

    // Takes the frame (and frees it when written); answers the error, empty when written.
    std::future<std::string> write(SDL_Surface* frame, const std::string& pngPath);

private:
    void work();

    std::size_t threadCount_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::packaged_task<std::string()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tt
