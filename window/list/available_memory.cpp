// SPDX-License-Identifier: GPL-3.0-or-later
#include "available_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#elif defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Takes the smallest of the figures the system gives for memory still to be had. On Linux these
// are two separate readings, memInfo() and addressSpaceLeft(); on Windows one call fills in both.
// A reading that fails gives kUnknown, which as the largest size never lowers a minimum, so the
// other reading decides.
constexpr std::size_t kUnknown = std::numeric_limits<std::size_t>::max();

#if defined(__linux__)

// The value of a line of /proc/meminfo, in bytes; kUnknown without it.
std::size_t memInfo(const char *name) {
    std::FILE *file = std::fopen("/proc/meminfo", "r");
    if (!file)
        return kUnknown;
    char line[256];
    std::size_t bytes = kUnknown;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, file)) {
        unsigned long long kib = 0;
        // The colon right after the name rules out longer names that begin alike. Equal characters
        // up to there mean that line[length] is at most the terminating null.
        if (std::strncmp(line, name, length) == 0 && line[length] == ':' &&
            std::sscanf(line + length + 1, "%llu", &kib) == 1) {
            // The file counts in units of 1024 bytes: 2048 becomes 2097152.
            bytes = static_cast<std::size_t>(kib) * 1024;
            break;
        }
    }
    std::fclose(file);
    return bytes;
}

// What the address space limit leaves: the limit less the program's size.
std::size_t addressSpaceLeft() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kUnknown;
    std::FILE *file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return kUnknown;
    unsigned long long pages = 0;
    // The first number is the program's whole virtual size in pages, the size RLIMIT_AS limits.
    const bool read = std::fscanf(file, "%llu", &pages) == 1;
    std::fclose(file);
    if (!read)
        return kUnknown;
    const auto size =
        static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto most = static_cast<std::size_t>(limit.rlim_cur);
    // The sizes are unsigned: were the limit below the size already taken, the difference would
    // wrap to a huge number.
    return most > size ? most - size : 0;
}

#endif

} // namespace

std::size_t availableMemory() {
#if defined(_WIN32)
    MEMORYSTATUSEX status{};
    // The call fails unless the structure's size is set beforehand.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return kUnknown;
    // The minimum is taken in 64 bits, before the cast narrows it on a 32-bit build.
    return static_cast<std::size_t>(std::min(status.ullAvailPhys, status.ullAvailVirtual));
#elif defined(__linux__)
    return std::min(memInfo("MemAvailable"), addressSpaceLeft());
#else
    return kUnknown;
#endif
}
