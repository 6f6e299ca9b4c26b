/*
 * Concrete variable types for scenes and scripts. Bool, int, float, double and string variables
 * can be stored, while the transform and vector ones derive from SOVar directly. The arithmetic
 * members compute from `_value` and pass the result to `v`, so changes made here go through one
 * setter. Operators on two variables leave both operands alone and return a new variable owned by
 * the caller.
 */
#pragma once

#include "platform/engine/core/transform.hpp"
#include "toolbox/stored_var.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace bw {

class BoolVar : public StoredVar<bool, store::Bool> {
public:
    void Toggle() { v(!_value); }
    operator bool() const { return _value; }
};

// Integer arithmetic saturates: a result beyond the int range becomes INT_MAX or INT_MIN, so a score or a
// counter sticks at its limit rather than wrapping round or trapping (-INT_MIN and INT_MIN / -1 give
// INT_MAX). Division truncates toward zero; dividing by 0 gives 0.
class IntVar : public StoredVar<int, store::Int> {
public:
    // At 2147483647, Add(1) computes 2147483648 in 64 bits, clamps it and assigns 2147483647
    // again.
    void Add(int x) { v(Sum(_value, x)); }
    void Subtract(int x) { v(Difference(_value, x)); }
    void Multiply(int x) { v(Product(_value, x)); }
    // 7 divided by -2 stores -3. A zero divisor overwrites the value with 0 rather than leaving it
    // as it was.
    void Divide(int x) { v(Quotient(_value, x)); }

    IntVar& operator++() {
        Add(1);
        return *this;
    }
    IntVar& operator--() {
        Subtract(1);
        return *this;
    }
    // Negates this variable in place and returns it: after `-score`, a variable that held 5 holds
    // -5. The unary plus below changes nothing.
    IntVar& operator-() {
        v(Saturated(-Wide(_value)));
        return *this;
    }
    IntVar& operator+() { return *this; }

    // Two variables combine into a new unnamed variable holding the result.
    friend std::unique_ptr<IntVar> operator+(const IntVar& a, const IntVar& b) {
        return Made(Sum(a._value, b._value));
    }
    friend std::unique_ptr<IntVar> operator-(const IntVar& a, const IntVar& b) {
        return Made(Difference(a._value, b._value));
    }
    friend std::unique_ptr<IntVar> operator*(const IntVar& a, const IntVar& b) {
        return Made(Product(a._value, b._value));
    }
    friend std::unique_ptr<IntVar> operator/(const IntVar& a, const IntVar& b) {
        return Made(Quotient(a._value, b._value));
    }

private:
    // Every result of two ints fits in 64 bits, so it is computed there and then clamped.
    static std::int64_t Wide(int x) { return x; }
    // The largest magnitude that can arrive is INT_MIN * INT_MIN, which is 2 to the power 62 and
    // still fits in 64 bits.
    static int Saturated(std::int64_t wide) {
        return static_cast<int>(
            std::clamp<std::int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    // Widening one operand is enough, because the other is then converted too and the operation
    // itself runs in 64 bits. Widening only the result would come after the overflow.
    static int Sum(int a, int b) { return Saturated(Wide(a) + b); }
    static int Difference(int a, int b) { return Saturated(Wide(a) - b); }
    static int Product(int a, int b) { return Saturated(Wide(a) * b); }
    // The zero test must come first, since integer division by zero is undefined. INT_MIN / -1
    // gives 2147483648 in 64 bits, which is then clamped to 2147483647.
    static int Quotient(int a, int b) { return b == 0 ? 0 : Saturated(Wide(a) / b); }

    // Sets only the current value; `name` and `initialValue` stay as the default constructor
    // leaves them.
    static std::unique_ptr<IntVar> Made(int value) {
        auto made = std::make_unique<IntVar>();
        made->v(value);
        return made;
    }
};

// Stores whatever float arithmetic yields, without IntVar's clamping or its case for a zero
// divisor. Steps of 1 are lost once the value is large enough: 16777216 + 1 rounds back to
// 16777216.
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
    // An int argument converts equally well to either overload, so `Add(1)` is ambiguous and does
    // not compile. The operators below therefore pass 1.0 and -1.0.
    void Add(double x) { v(_value + x); }
    // Widening is exact but keeps the float's rounding: 0.1f adds about 0.1000000015, not 0.1.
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
    // Takes the world position and drops z, so (3, 4, 5) becomes (3, 4). It is a single reading;
    // later moves of the transform are not followed.
    void SetValFromTransformPos(const engine::Transform& t) {
        const engine::Vector3 position = t.position();
        SetValue(engine::Vector2(position.x, position.y));
    }
};

class Vector3Var : public SOVar<engine::Vector3> {};

} // namespace bw
