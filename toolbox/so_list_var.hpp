#pragma once

#include "toolbox/so_var.hpp"

#include <algorithm>
#include <vector>

namespace bw {

// A variable holding a list: Add/Remove/Clear announce the whole list to the change list, and additions
// and removals to their own lists. Indexed writes do not notify.
template <class T>
class SOListVar : public SOVar<std::vector<T>> {
public:
    bool clearOnEnable = false;
    ReferencedCallbacks<T> onAdded;
    ReferencedCallbacks<T> onRemoved;

    static constexpr auto Settings =
        std::tuple_cat(SOVar<std::vector<T>>::Settings,
                       engine::MakeSettings(engine::Setting("clearOnEnable", &SOListVar::clearOnEnable)));

    T& operator[](std::size_t i) { return this->_value[i]; }
    const T& operator[](std::size_t i) const { return this->_value[i]; }
    int Count() const { return static_cast<int>(this->_value.size()); }

    void Add(T x) {
        this->_value.push_back(x);
        this->OnChange();
        onAdded.Invoke(this, x, false);
    }
    bool Remove(const T& x) {
        auto found = std::find(this->_value.begin(), this->_value.end(), x);
        if (found == this->_value.end()) {
            return false;
        }
        T removed = *found;
        this->_value.erase(found);
        this->OnChange();
        onRemoved.Invoke(this, removed, false);
        return true;
    }
    void Clear() {
        this->_value.clear();
        this->OnChange();
    }

protected:
    void OnEnable() override {
        SOVar<std::vector<T>>::OnEnable();
        if (clearOnEnable) {
            Clear();
        }
    }
};

} // namespace bw
