/*
 * Counts the bytes the process holds from the C allocator by defining malloc, free, calloc,
 * realloc and the aligned variants itself, forwarding each to the __libc_ function and adding or
 * subtracting the block's usable size. Two relaxed atomics hold the running total and its peak,
 * and Counted raises the peak as blocks are made. In a sanitizer build none of these functions are
 * defined, and Counting reports false.
 */
#include "counting_allocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* old, size_t size);
void __libc_free(void* block);
void* __libc_memalign(size_t alignment, size_t size);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC marks an address-sanitizer build with this macro; clang answers through __has_feature below.
#define ORVEL_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEL_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef ORVEL_COUNT_ALLOCATIONS
#define ORVEL_COUNT_ALLOCATIONS 1
#endif

namespace {

std::atomic<int64_t> g_current{0};
std::atomic<int64_t> g_peak{0};

[[maybe_unused]] void* Counted(void* block)
{
    if (!block)
        return nullptr;
    // The usable size, not the requested one, so free subtracts exactly what was added: a
    // malloc(10) whose block holds 24 counts 24 both ways.
    const int64_t size = int64_t(malloc_usable_size(block));
    const int64_t now = g_current.fetch_add(size, std::memory_order_relaxed) + size;
    int64_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed compare_exchange_weak reloads peak, so the loop ends once another thread's peak is
    // at least now, or this store lands.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return block;
}

[[maybe_unused]] void Uncounted(void* block)
{
    if (block)
        g_current.fetch_sub(int64_t(malloc_usable_size(block)), std::memory_order_relaxed);
}

[[maybe_unused]] size_t PageSize()
{
    return size_t(sysconf(_SC_PAGESIZE));
}

[[maybe_unused]] bool PowerOfTwo(size_t n)
{
    // 16 & 15 is 0, so 16 passes; 24 & 23 is 16, so 24 fails; 0 is refused outright.
    return n && !(n & (n - 1));
}

} // namespace

namespace allocation {

bool Counting()
{
    return ORVEL_COUNT_ALLOCATIONS;
}

int64_t CurrentBytes()
{
    return g_current.load(std::memory_order_relaxed);
}

int64_t PeakBytes()
{
    return g_peak.load(std::memory_order_relaxed);
}

void ResetPeak()
{
    g_peak.store(g_current.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

} // namespace allocation

#if ORVEL_COUNT_ALLOCATIONS
// Every entry point of the C library's allocator, so that each block freed
// was counted when it was made.
extern "C" {

void* malloc(size_t size)
{
    return Counted(__libc_malloc(size));
}

void free(void* block)
{
    Uncounted(block);
    __libc_free(block);
}

void* calloc(size_t count, size_t size)
{
    return Counted(__libc_calloc(count, size));
}

void* realloc(void* old, size_t size)
{
    // Read before the call, since realloc may free or move the old block.
    const int64_t before = old ? int64_t(malloc_usable_size(old)) : 0;
    void* block = __libc_realloc(old, size);
    // A failed realloc keeps the old block; realloc to 0 frees it.
    if (block || size == 0) {
        g_current.fetch_sub(before, std::memory_order_relaxed);
        Counted(block);
    }
    return block;
}

void* memalign(size_t alignment, size_t size)
{
    return Counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(size_t alignment, size_t size)
{
    return Counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** out, size_t alignment, size_t size)
{
    if (!PowerOfTwo(alignment) || alignment % sizeof(void*))
        return EINVAL;
    void* block = __libc_memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *out = Counted(block);
    return 0;
}

void* valloc(size_t size)
{
    return Counted(__libc_memalign(PageSize(), size));
}

void* pvalloc(size_t size)
{
    const size_t page = PageSize();
    // Rounds the size up to whole pages: 5000 bytes with 4096-byte pages asks for 8192.
    return Counted(__libc_memalign(page, (size + page - 1) / page * page));
}

} // extern "C"
#endif
