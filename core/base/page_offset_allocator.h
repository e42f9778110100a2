#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

/// Storage for large fields that does not start every field at the same place of a memory page.
///
/// A large block gets pages of its own, so without care every field starts at the same offset in its page. An
/// update that reads one cell of nine fields then asks for nine cache lines that fall into one set of each
/// cache, which holds eight, and the lines push each other out. Each new large block starts one cache line
/// further into its page than the one before, so that the fields of an equation fall into sets of their own.
namespace juvor {

/// Where the next large block starts in its page, from 0 up to a page less a cache line.
std::size_t nextStartInPage();

template <typename T>
struct PageOffsetAllocator {
    using value_type = T;

    /// Blocks from this size on are offset; smaller ones are not worth a page of slack.
    static constexpr std::size_t kOffsetBytes = std::size_t(64) << 10;
    static constexpr std::size_t kPage = 4096;
    static constexpr std::size_t kLine = 64;

    PageOffsetAllocator() = default;
    template <typename U>
    PageOffsetAllocator(const PageOffsetAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kOffsetBytes)
            return static_cast<T*>(::operator new (bytes, std::align_val_t{alignof(T)}));
        // The line before the start holds where the block begins.
        auto* const block =
            static_cast<std::byte*>(::operator new (bytes + kPage + kLine, std::align_val_t{kLine}));
        const std::size_t from = reinterpret_cast<std::uintptr_t>(block + kLine) % kPage;
        std::byte* const start = block + kLine + (nextStartInPage() + kPage - from) % kPage;
        reinterpret_cast<std::byte**>(start)[-1] = block;
        return reinterpret_cast<T*>(start);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n * sizeof(T) < kOffsetBytes)
            return ::operator delete (p, std::align_val_t{alignof(T)});
        ::operator delete (reinterpret_cast<std::byte**>(p)[-1], std::align_val_t{kLine});
    }

    template <typename U>
    bool operator==(const PageOffsetAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace juvor
