// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_bus.h"

#if defined(__linux__)

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A socket descriptor, closed when it goes.
class Socket {
public:
    explicit Socket(int fd)
        : m_fd(fd) {}
    ~Socket() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A value of a D-Bus address, its %XX escapes undone; none when an escape is broken.
std::optional<std::string> unescaped(std::string_view value) {
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            plain += value[i];
            continue;
        }
        if (i + 2 >= value.size() || hexValue(value[i + 1]) < 0 || hexValue(value[i + 2]) < 0)
            return std::nullopt;
        plain += static_cast<char>(hexValue(value[i + 1]) * 16 + hexValue(value[i + 2]));
        i += 2;
    }
    return plain;
}

// Where a local socket of one address lies: its path, or its abstract name (first byte 0).
struct Place {
    std::string name;
    bool abstract = false;
};

// The places of the address's entries that are local sockets, in order; none when an entry is
// of another kind (TCP, autolaunch…), which the probe leaves to the D-Bus library.
std::optional<std::vector<Place>> localSockets(std::string_view address) {
    std::vector<Place> places;
    while (!address.empty()) {
        const std::size_t end = address.find(';');
        const std::string_view entry = address.substr(0, end);
        address = end == std::string_view::npos ? std::string_view() : address.substr(end + 1);
        if (entry.empty())
            continue;
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos || entry.substr(0, colon) != "unix")
            return std::nullopt;
        std::optional<Place> place;
        std::string_view keys = entry.substr(colon + 1);
        while (!keys.empty()) {
            const std::size_t comma = keys.find(',');
            const std::string_view pair = keys.substr(0, comma);
            keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos)
                continue;
            const std::string_view key = pair.substr(0, equals);
            if (key != "path" && key != "abstract")
                continue;
            const std::optional<std::string> value = unescaped(pair.substr(equals + 1));
            if (!value)
                return std::nullopt;
            place = Place{*value, key == "abstract"};
        }
        // A unix entry without a path or a name (a server's directory) is for a server to
        // listen on; the library would not connect to it either.
        if (!place)
            return std::nullopt;
        places.push_back(*place);
    }
    return places;
}

// Connects to the place without waiting longer than the deadline; -1 when nothing listens there,
// -2 when it did not take the connection in time.
int connectTo(const Place &place, Clock::time_point deadline) {
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    const std::size_t offset = place.abstract ? 1 : 0;
    if (place.name.size() + offset >= sizeof socketAddress.sun_path)
        return -1;
    std::memcpy(socketAddress.sun_path + offset, place.name.data(), place.name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               place.name.size() + (place.abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&socketAddress), length) == 0)
        return fd;
    const int why = errno;
    if (why != EAGAIN && why != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    // The server's queue of connections is full: it takes them when it gets to them.
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            ::close(fd);
            return -2;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&socketAddress), length) == 0 ||
            errno == EISCONN)
            return fd;
        if (errno != EAGAIN && errno != EINPROGRESS && errno != EALREADY) {
            ::close(fd);
            return -1;
        }
        ::usleep(10'000);
    }
}

// Whether the bus on the socket says anything before the deadline, to the first words of a
// client's handshake (a zero byte, then a request for the ways to authenticate).
bool answers(int fd, Clock::time_point deadline) {
    static constexpr char kHello[] = "\0AUTH\r\n";
    if (::send(fd, kHello, sizeof kHello - 1, MSG_NOSIGNAL) < 0)
        return false;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        char reply[64];
        const ssize_t read = ::recv(fd, reply, sizeof reply, 0);
        if (read < 0 && errno == EINTR)
            continue;
        // A word, or the bus hanging up: either way the library hears at once.
        return true;
    }
}

} // namespace

SessionBus askSessionBus(std::chrono::milliseconds within) {
    const Clock::time_point deadline = Clock::now() + within;
    std::string address;
    if (const char *set = std::getenv("DBUS_SESSION_BUS_ADDRESS"); set && *set) {
        address = set;
    } else if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string path = std::string(runtime) + "/bus";
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode))
            return SessionBus::Absent;
        address = "unix:path=" + path;
    } else {
        return SessionBus::Absent;
    }
    const std::optional<std::vector<Place>> places = localSockets(address);
    if (!places)
        return SessionBus::Answers;
    // The library takes the first address it reaches.
    for (const Place &place : *places) {
        const int fd = connectTo(place, deadline);
        if (fd == -2)
            return SessionBus::DoesNotAnswer;
        if (fd < 0)
            continue;
        const Socket socket(fd);
        return answers(socket.fd(), deadline) ? SessionBus::Answers : SessionBus::DoesNotAnswer;
    }
    return SessionBus::Absent;
}

#else

// Elsewhere Qt reaches no session bus to begin with.
SessionBus askSessionBus(std::chrono::milliseconds) {
    return SessionBus::Absent;
}

#endif
