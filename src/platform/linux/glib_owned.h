#pragma once
// Ownership of what GLib hands out (objects, strings, errors, variants, lists) from C++: one
// std::unique_ptr per kind, each letting go with the function GLib names for it. They work as
// members and return values too, which GLib's g_autoptr does not.

#include <glib-object.h>
#include <glib.h>

#include <memory>

namespace ostavel {

// Lets go of what it is given with the GLib function `release`.
template <auto release>
struct GLibRelease {
    template <typename T>
    void operator()(T* owned) const {
        release(owned);
    }
};

template <typename T, auto release>
using GOwned = std::unique_ptr<T, GLibRelease<release>>;

// One reference to a GObject. Take a floating one (a fresh GtkWidget) with g_object_ref_sink.
template <typename T>
using GObjectPtr = GOwned<T, g_object_unref>;
using GText = GOwned<char, g_free>;
using GTextArray = GOwned<gchar*, g_strfreev>;
using GErrorPtr = GOwned<GError, g_error_free>;
// A reference that is not floating: take a fresh g_variant_new(…) with g_variant_ref_sink.
using GVariantPtr = GOwned<GVariant, g_variant_unref>;
using GKeyFilePtr = GOwned<GKeyFile, g_key_file_free>;

// A list whose elements it owns too, each let go with `release`.
template <typename Element, void (*release)(Element*)>
struct GListRelease {
    static void release_element(gpointer element) { release(static_cast<Element*>(element)); }
    void operator()(GList* list) const { g_list_free_full(list, release_element); }
    void operator()(GSList* list) const { g_slist_free_full(list, release_element); }
};
template <typename Element, void (*release)(Element*)>
using GListPtr = std::unique_ptr<GList, GListRelease<Element, release>>;
template <typename Element, void (*release)(Element*)>
using GSListPtr = std::unique_ptr<GSList, GListRelease<Element, release>>;

// A GLib call's out-parameter that `owner` holds once the call is over:
// g_key_file_load_from_file(…, out(error)).
template <typename Owner>
class OutParameter {
public:
    explicit OutParameter(Owner& owner) : owner_(owner) {}
    ~OutParameter() { owner_.reset(raw_); }
    OutParameter(const OutParameter&) = delete;
    OutParameter& operator=(const OutParameter&) = delete;
    operator typename Owner::pointer*() { return &raw_; }

private:
    Owner& owner_;
    typename Owner::pointer raw_ = nullptr;
};

template <typename Owner>
OutParameter<Owner> out(Owner& owner) {
    return OutParameter<Owner>(owner);
}

}  // namespace ostavel
