// Image lists: pictures by key or index.
#include "platform/forms/ImageList.h"

#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::forms {

ListImage& ImageList::Add(std::string key, std::string picture, int index) {
    if (!key.empty() && IndexOf(ImageRef(key)) != 0)
        Raise(errKeyNotUnique, "Key is not unique in collection", Name());
    const int n = Count();
    if (index == -1) index = n + 1;
    if (index < 1 || index > n + 1) Raise(errIndexOutOfBounds, "Index out of bounds", Name());
    images_.insert(images_.begin() + (index - 1),
                   ListImage{std::move(key), std::move(picture), {}});
    NotifyChanged();
    return images_[index - 1];
}

int ImageList::IndexOf(const ImageRef& ref) const {
    if (!ref.key.empty()) {
        for (size_t i = 0; i < images_.size(); ++i)
            if (TextEquals(images_[i].Key, ref.key)) return static_cast<int>(i) + 1;
        return 0;
    }
    return (ref.index >= 1 && ref.index <= Count()) ? ref.index : 0;
}

const ListImage* ImageList::Find(const ImageRef& ref) const {
    if (ref.Empty()) return nullptr;
    int i = IndexOf(ref);
    if (i == 0) Raise(errElementNotFound, "Element not found", Name());
    return &images_[i - 1];
}

void ImageList::Remove(const ImageRef& ref) {
    int i = IndexOf(ref);
    if (i == 0) Raise(errElementNotFound, "Element not found", Name());
    images_.erase(images_.begin() + (i - 1));
    NotifyChanged();
}

void ImageList::Clear() {
    images_.clear();
    NotifyChanged();
}

}  // namespace m44::forms
