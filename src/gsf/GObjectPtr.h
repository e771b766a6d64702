#pragma once

#include <glib-object.h>

#include <memory>

namespace calvenne::gsf {

// Owns one reference to a GObject (libgsf's inputs and infiles are GObjects),
// so that every early exit and every exception releases it.
struct GObjectUnref {
    void operator()(gpointer object) const noexcept
    {
        if (object)
            g_object_unref(object);
    }
};

template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

} // namespace calvenne::gsf
