#pragma once

struct SDL_Window;

namespace tt {

// A GL library without a driver for the display answers its first context with an X error, and
// Xlib's default handler ends the program. While one of these lives, the display's errors are only
// noted. On other video systems it notes nothing.
class DisplayErrorsCaught {
public:
    explicit DisplayErrorsCaught(SDL_Window* window);
    ~DisplayErrorsCaught() { end(); }
    DisplayErrorsCaught(const DisplayErrorsCaught&) = delete;
    DisplayErrorsCaught& operator=(const DisplayErrorsCaught&) = delete;
    // Stops catching; true when an error came meanwhile.
    bool end();

private:
    void* display_ = nullptr;
    void* previous_ = nullptr;
};

}  // namespace tt
