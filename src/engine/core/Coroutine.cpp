/*
 * Supplies the memory, ownership and wait records of timed sequences. A new frame takes a block
 * from the free list of its size class, and a destroyed one puts its block back for the next. The
 * wait functions build a record that await_suspend copies into the promise, where the runner reads
 * it. The free lists are shared by all sequences and have no lock, so frames must not be created
 * or destroyed on two threads at once.
 */
#include "engine/core/Coroutine.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <new>

#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Free lists by 64-byte size class; larger frames go to the heap directly.
constexpr std::size_t kClassSize = 64;
// Classes 1 to 31 are pooled, so frames up to 1984 bytes are; 1985 bytes round up to class 32 and
// go to the heap.
constexpr std::size_t kClassCount = 32;

struct FreeNode {
    FreeNode* next;
};

std::array<FreeNode*, kClassCount>& FreeLists() {
    static std::array<FreeNode*, kClassCount> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kClassSize - 1) / kClassSize;
}

}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClassCount) {
        return ::operator new(size);
    }
    FreeNode*& head = FreeLists()[sizeClass];
    if (head != nullptr) {
        FreeNode* node = head;
        head = node->next;
        return node;
    }
    // Allocates the full class size, so the block fits a later frame of the same class: 100 bytes
    // are class 2 and take 128.
    return ::operator new(sizeClass* kClassSize);
}

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClassCount) {
        ::operator delete(frame);
        return;
    }
    // The link is written into the dead frame's own memory, so giving a block back needs no
    // allocation.
    auto* node = static_cast<FreeNode*>(frame);
    node->next = FreeLists()[sizeClass];
    FreeLists()[sizeClass] = node;
}

void Coroutine::promise_type::unhandled_exception() noexcept {
    // Game code does not throw; an escaping exception is a programming error.
    Log::Error("a timed sequence ended with an exception");
    std::terminate();
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) {
        handle_.destroy();
    }
}

void WaitAwaitable::await_suspend(Coroutine::Handle handle) const noexcept {
    handle.promise().wait = wait;
}

WaitAwaitable WaitForSeconds(double seconds) {
    return {{CoroutineWait::Kind::GameSeconds, Time::timeAsDouble() + seconds, Time::frameCount()}};
}

WaitAwaitable WaitForSecondsRealtime(double seconds) {
    return {{CoroutineWait::Kind::RealSeconds, Time::unscaledTimeAsDouble() + seconds,
             Time::frameCount()}};
}

WaitAwaitable NextFrame() {
    return {{CoroutineWait::Kind::NextFrame, 0.0, Time::frameCount()}};
}

}  // namespace engine
