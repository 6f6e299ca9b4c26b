#pragma once

#include "platform/engine/core/transform.hpp"
#include "toolbox/stored_var.hpp"

#include <memory>

namespace bw {

class BoolVar : public StoredVar<bool, store::Bool> {
public:
    void Toggle() { v(!_value); }
    operator bool() const { return _value; }
};

// Integer division truncates toward zero; dividing by 0 gives 0.
class IntVar : public StoredVar<int, store::Int> {
public:
    void Add(int x) { v(_value + x); }
    void Subtract(int x) { v(_value - x); }
    void Multiply(int x) { v(_value * x); }
    void Divide(int x) { v(x == 0 ? 0 : _value / x); }

    IntVar& operator++() {
        Add(1);
        return *this;
    }
    IntVar& operator--() {
        Subtract(1);
        return *this;
    }
    IntVar& operator-() {
        v(-_value);
        return *this;
    }
    IntVar& operator+() { return *this; }

    // Two variables combine into a new unnamed variable holding the result.
    friend std::unique_ptr<IntVar> operator+(const IntVar& a, const IntVar& b) {
        return Made(a._value + b._value);
    }
    friend std::unique_ptr<IntVar> operator-(const IntVar& a, const IntVar& b) {
        return Made(a._value - b._value);
    }
    friend std::unique_ptr<IntVar> operator*(const IntVar& a, const IntVar& b) {
        return Made(a._value * b._value);
    }
    friend std::unique_ptr<IntVar> operator/(const IntVar& a, const IntVar& b) {
        return Made(b._value == 0 ? 0 : a._value / b._value);
    }

private:
    static std::unique_ptr<IntVar> Made(int value) {
        auto made = std::make_unique<IntVar>();
        made->v(value);
        return made;
    }
};

class FloatVar : public StoredVar<float, store::Float> {
public:
    void Add(float x) { v(_value + x); }
    void Subtract(float x) { v(_value - x); }
    void Multiply(float x) { v(_value * x); }
    void Divide(float x) { v(_value / x); }

    FloatVar& operator++() {
        Add(1.0f);
        return *this;
    }
    FloatVar& operator--() {
        Subtract(1.0f);
        return *this;
    }
    FloatVar& operator-() {
        v(-_value);
        return *this;
    }
    FloatVar& operator+() { return *this; }

    friend std::unique_ptr<FloatVar> operator+(const FloatVar& a, const FloatVar& b) {
        return Made(a._value + b._value);
    }
    friend std::unique_ptr<FloatVar> operator-(const FloatVar& a, const FloatVar& b) {
        return Made(a._value - b._value);
    }

private:
    static std::unique_ptr<FloatVar> Made(float value) {
        auto made = std::make_unique<FloatVar>();
        made->v(value);
        return made;
    }
};

class DoubleVar : public StoredVar<double, store::Double> {
public:
    void Add(double x) { v(_value + x); }
    void Add(float x) { v(_value + static_cast<double>(x)); }

    DoubleVar& operator++() {
        Add(1.0);
        return *this;
    }
    DoubleVar& operator--() {
        Add(-1.0);
        return *this;
    }
    DoubleVar& operator-() {
        v(-_value);
        return *this;
    }
    DoubleVar& operator+() { return *this; }

    friend std::unique_ptr<DoubleVar> operator+(const DoubleVar& a, const DoubleVar& b) {
        return Made(a._value + b._value);
    }
    friend std::unique_ptr<DoubleVar> operator-(const DoubleVar& a, const DoubleVar& b) {
        return Made(a._value - b._value);
    }

private:
    static std::unique_ptr<DoubleVar> Made(double value) {
        auto made = std::make_unique<DoubleVar>();
        made->v(value);
        return made;
    }
};

class StringVar : public StoredVar<std::string, store::String> {};

// Not storable: marking one as stored resets it to its empty value on every load.
class TransformVar : public SOVar<engine::Ref<engine::Transform>> {};

class Vector2Var : public SOVar<engine::Vector2> {
public:
    void SetValFromTransformPos(const engine::Transform& t) {
        const engine::Vector3 position = t.position();
        SetValue(engine::Vector2(position.x, position.y));
    }
};

class Vector3Var : public SOVar<engine::Vector3> {};

} // namespace bw
