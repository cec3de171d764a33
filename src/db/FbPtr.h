#pragma once

#include <utility>

#include "db/ClientCall.h"

namespace db {

// Owns one Firebird interface and gives it back in its destructor, however
// the scope ends: release() for the reference-counted ones (statements,
// metadata, blobs, cursors, transactions, attachments), dispose() for the
// disposable ones (parameter-block builders). The calls that end an interface
// themselves when they succeed (IBlob::close, IResultSet::close,
// ITransaction::commit and rollback, IAttachment::detach) are followed by
// ended(), so that it is not given back twice.
//
//     FbPtr<Firebird::IBlob> blob(attachment->openBlob(&status, transaction, &id, 0, nullptr));
//     read(blob.get());       // may throw: the blob is released
//     blob->close(&status);   // may throw: the same
//     blob.ended();
template <typename T>
class FbPtr
{
public:
    FbPtr() = default;
    explicit FbPtr(T *pointer)
        : m_pointer(pointer)
    {}
    ~FbPtr() { reset(); }
    FbPtr(const FbPtr &) = delete;
    FbPtr &operator=(const FbPtr &) = delete;
    FbPtr(FbPtr &&other) noexcept
        : m_pointer(std::exchange(other.m_pointer, nullptr))
    {}
    FbPtr &operator=(FbPtr &&other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_pointer, nullptr));
        return *this;
    }

    T *get() const { return m_pointer; }
    T *operator->() const { return m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }

    // Gives back the interface held, if any, and holds pointer instead.
    void reset(T *pointer = nullptr)
    {
        if (T *old = std::exchange(m_pointer, pointer))
            giveBack(old);
    }
    // The interface ended itself (a successful close, commit or detach): forget it.
    void ended() { m_pointer = nullptr; }

private:
    static void giveBack(T *pointer)
    {
        // The last reference to an attachment not detached detaches it.
        ClientCall::prepare();
        if constexpr (requires { pointer->release(); })
            pointer->release();
        else
            pointer->dispose();
    }

    T *m_pointer = nullptr;
};

}
