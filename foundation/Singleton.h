// Singleton<T>: the one T of the current game context, made with its default constructor on
// first access and destroyed with the context (see Context.h).
#pragma once

#include <memory>

#include "foundation/Context.h"

template <class T>
class Singleton {
public:
    static T& Instance() { return Context::Of<T>(); }
    // Replaces the context's instance. Null drops it.
    static void SetInstance(std::unique_ptr<T> instance) { Context::Require().Set<T>(std::move(instance)); }
    static bool HasInstance() { return Context::FindOf<T>() != nullptr; }
    // Drops the instance; the next Instance() makes a fresh one.
    static void Reset() {
        if (Context* c = Context::Current()) c->Drop<T>();
    }
};
