#pragma once
// A file descriptor with one owner: closed when the owner goes, handed on only by a move.
#include <utility>

namespace Quorvane::Platform {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) noexcept : _fd(fd) {}
    ~UniqueFd() { Close(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other) {
            Close();
            _fd = std::exchange(other._fd, -1);
        }
        return *this;
    }

    // -1 when it holds none.
    int Get() const noexcept { return _fd; }

    // Closes now and returns what close() did (0 when there was nothing to close): a writer
    // learns here whether its data reached the file.
    int Close() noexcept;

private:
    int _fd = -1;
};

} // namespace Quorvane::Platform
