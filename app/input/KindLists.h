// A combo box that lists members of a kind set: each entry's item data is its member's stored
// code, so that a pick gives back a kind and a kind selects its own entry, whatever order or
// subset of the set the list shows. No list position stands for a stored code.
#pragma once

#include <optional>
#include <string>

#include "platform/forms/Lists.h"
#include "platform/items/Kinds.h"

namespace m44::app {

template <class K>
void AddKindEntry(forms::ComboBox& combo, std::string text, K kind) {
    combo.AddItem(std::move(text));
    combo.SetItemData(combo.NewIndex(), ToStored(kind));
}

// Selects the entry of `kind`; a kind the list does not show selects nothing. True when found.
template <class K>
bool SelectKind(forms::ComboBox& combo, K kind) {
    for (int i = 0; i < combo.ListCount(); ++i)
        if (combo.ItemData(i) == ToStored(kind)) {
            combo.ListIndex(i);
            return true;
        }
    combo.ListIndex(-1);
    return false;
}

// The kind of the picked entry; none while nothing is picked.
template <class K>
std::optional<K> PickedKind(const forms::ComboBox& combo) {
    const int i = combo.ListIndex();
    if (i < 0) return std::nullopt;
    return KindFromStored<K>(combo.ItemData(i));
}

}  // namespace m44::app
