#pragma once
// Process-wide managed states, one value per type. Commands look their state up by type.
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace brovika::bridge {

class StateRegistry {
public:
    // Stores `value` unless a value of the same type is present; then the present value stays,
    // `value` is released and the answer is false.
    template <class T>
    bool manage(std::shared_ptr<T> value) {
        if (!value) return false;
        std::lock_guard lock(mutex_);
        return states_.try_emplace(std::type_index(typeid(T)), std::move(value)).second;
    }

    // The registered value, or nullptr. Values are never removed, so the pointer stays valid
    // for the life of the registry.
    template <class T>
    T* get() const {
        std::lock_guard lock(mutex_);
        auto it = states_.find(std::type_index(typeid(T)));
        return it == states_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

}  // namespace brovika::bridge
