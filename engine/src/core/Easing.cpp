// Easing curves and the wrappers that apply them to a finite action.
#include <cmath>
#include <numbers>

#include "vel/Actions.hpp"
#include "vel/Log.hpp"

namespace vel {
namespace ease {
namespace {

// The curves work in float throughout, and pi_v<float> keeps their trigonometry from being
// promoted to double.
constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves swing outside 0 to 1. With this value backIn falls to about -0.1,
// near t = 0.42.
constexpr float kBack = 1.70158f;

// Every curve maps 0 to 0 and 1 to 1 exactly, whatever its arithmetic gives there.
template <class F>
float pinned(float t, F&& f) {
    // The exact comparison is enough because only the two end values need replacing. Without it
    // exponentialIn(0) would give 2^-10, about 0.001, and an eased action would not begin or end
    // exactly on its values.
    if (t == 0.0f || t == 1.0f) return t;
    return f(t);
}

// Four parabolas of the same steepness, each shifted to its own centre and raised so that
// neighbours meet at 1. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1/2.75. The later
// ones dip to 0.75, 0.9375 and 0.984375 between contacts. For t = 0.5 the second applies: t
// becomes about -0.04545, and the result is 0.015625 + 0.75 = 0.765625.
float bounceTime(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// A rate that is zero, negative, infinite or NaN becomes 1, which makes the power curves linear
// and keeps the 1 / rate in out() defined.
float usableRate(float rate) {
    return std::isfinite(rate) && rate > 0.0f ? rate : 1.0f;
}
// The elastic curves divide by the period, so an unusable one is replaced by 0.3 before it gets
// there.
float usablePeriod(float period) {
    return std::isfinite(period) && period > 0.0f ? period : 0.3f;
}

}  // namespace

float in(float t, float rate) {
    return pinned(t, [&](float x) { return std::pow(x, usableRate(rate)); });
}

// Uses the reciprocal exponent, which makes it the inverse of in() for the same rate: with rate 2,
// in(0.5) is 0.25 and out(0.25) is 0.5.
float out(float t, float rate) {
    return pinned(t, [&](float x) { return std::pow(x, 1.0f / usableRate(rate)); });
}

float inOut(float t, float rate) {
    return pinned(t, [&](float x) {
        const float r = usableRate(rate);
        // Doubling t gives each half its own unit range, and the second half is the first one
        // turned about (0.5, 0.5). With rate 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75
        // gives 1 - 0.125 = 0.875.
        x *= 2.0f;
        if (x < 1.0f) return 0.5f * std::pow(x, r);
        return 1.0f - 0.5f * std::pow(2.0f - x, r);
    });
}

float backIn(float t) {
    // The bracket is negative until x passes kBack / (kBack + 1), about 0.63, so the result first
    // runs backwards: at 0.5 it is about -0.088.
    return pinned(t, [](float x) { return x * x * ((kBack + 1.0f) * x - kBack); });
}

float backOut(float t) {
    return pinned(t, [](float x) {
        // Measuring from the end turns this into 1 - backIn(1 - t), so it overshoots above 1
        // before settling: at 0.5 it is about 1.088.
        x -= 1.0f;
        return x * x * ((kBack + 1.0f) * x + kBack) + 1.0f;
    });
}

float backInOut(float t) {
    return pinned(t, [](float x) {
        // Each half is scaled by one half, which would also halve the swing; the larger factor
        // keeps the dip near -0.1 and the overshoot near 1.1.
        const float o = kBack * 1.525f;
        x *= 2.0f;
        if (x < 1.0f) return (x * x * ((o + 1.0f) * x - o)) / 2.0f;
        x -= 2.0f;
        return (x * x * ((o + 1.0f) * x + o)) / 2.0f + 1.0f;
    });
}

float elasticIn(float t, float period) {
    return pinned(t, [&](float x) {
        const float p = usablePeriod(period);
        // A quarter period of shift puts the sine at -1 when x - 1 is 0, so the curve arrives at 1
        // on a peak whatever the period is.
        const float s = p / 4.0f;
        x -= 1.0f;
        return -std::pow(2.0f, 10.0f * x) * std::sin((x - s) * kPi * 2.0f / p);
    });
}

float elasticOut(float t, float period) {
    return pinned(t, [&](float x) {
        const float p = usablePeriod(period);
        const float s = p / 4.0f;
        // The swing around 1 decays by a factor of 1024 over the run. At x = 0 the shifted sine is
        // -1, so the curve leaves from 0; the small remainder at x = 1 is what pinned() removes.
        return std::pow(2.0f, -10.0f * x) * std::sin((x - s) * kPi * 2.0f / p) + 1.0f;
    });
}

float elasticInOut(float t, float period) {
    return pinned(t, [&](float x) {
        const float p = usablePeriod(period);
        const float s = p / 4.0f;
        // Maps t to -1..1 so that the swing grows up to the middle and decays after it. Both
        // branches give 0.5 at x = 0, so they join without a jump.
        x = x * 2.0f - 1.0f;
        if (x < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * x) * std::sin((x - s) * kPi * 2.0f / p);
        return std::pow(2.0f, -10.0f * x) * std::sin((x - s) * kPi * 2.0f / p) * 0.5f + 1.0f;
    });
}

float sineIn(float t) {
    return pinned(t, [](float x) { return 1.0f - std::cos(x * kPi / 2.0f); });
}

float sineOut(float t) {
    return pinned(t, [](float x) { return std::sin(x * kPi / 2.0f); });
}

float sineInOut(float t) {
    return pinned(t, [](float x) { return -0.5f * (std::cos(kPi * x) - 1.0f); });
}

float exponentialIn(float t) {
    return pinned(t, [](float x) { return std::pow(2.0f, 10.0f * (x - 1.0f)); });
}

float exponentialOut(float t) {
    return pinned(t, [](float x) { return 1.0f - std::pow(2.0f, -10.0f * x); });
}

float exponentialInOut(float t) {
    return pinned(t, [](float x) {
        x *= 2.0f;
        if (x < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (x - 1.0f));
        // At the middle x is 1 and this gives 0.5 * (2 - 1) = 0.5, the value the first branch
        // approaches.
        return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (x - 1.0f)));
    });
}

float bounceOut(float t) {
    return pinned(t, bounceTime);
}

float bounceIn(float t) {
    // Runs the bounce backwards in both time and value, so the small bounces come first.
    return pinned(t, [](float x) { return 1.0f - bounceTime(1.0f - x); });
}

float bounceInOut(float t) {
    return pinned(t, [](float x) {
        // Each half plays a whole bounce at half height: t = 0.25 gives (1 - bounceTime(0.5)) *
        // 0.5 = 0.1171875.
        if (x < 0.5f) return (1.0f - bounceTime(1.0f - x * 2.0f)) * 0.5f;
        return bounceTime(x * 2.0f - 1.0f) * 0.5f + 0.5f;
    });
}

}  // namespace ease

namespace {

using Curve = float (*)(float t, float param);

// Drives a finite inner action through update() with the eased fraction. A zero-length inner
// action gets update(1) at once (no division by its length). An endless inner action cannot be
// eased: it is stepped as it is.
class Ease final : public IntervalAction {
public:
    // The base is initialised first and reads the length while `inner` still holds the action.
    // `endless_` must read it through `inner_`, because `inner` is empty after the move; this
    // relies on `inner_` being declared before `endless_`. `inner` must not be null.
    Ease(ActionPtr inner, Curve curve, float param)
        : IntervalAction(inner->duration() == kForever ? 0 : inner->duration()),
          inner_(std::move(inner)),
          curve_(curve),
          param_(param),
          endless_(inner_->duration() == kForever) {}
    ActionPtr clone() const override {
        return std::make_unique<Ease>(inner_->clone(), curve_, param_);
    }
    void start(Node* target) override {
        IntervalAction::start(target);
        inner_->start(target);
    }
    // An endless inner action bypasses the interval's timing altogether, so the curve is not
    // applied to it. The overrides below make the same choice and must stay in agreement with this
    // one.
    Ticks step(Ticks dt) override { return endless_ ? inner_->step(dt) : IntervalAction::step(dt); }
    Action* steadyPart(Ticks* slack) override {
        return endless_ ? inner_->steadyPart(slack) : IntervalAction::steadyPart(slack);
    }
    bool isDone() const override { return endless_ ? inner_->isDone() : IntervalAction::isDone(); }
    // The base was given length 0 for an endless action, so the real answer has to come from the
    // flag.
    Ticks duration() const override { return endless_ ? kForever : duration_; }
    // The back and elastic curves pass fractions below 0 or above 1 here, so the inner action's
    // update() has to cope with them.
    void update(float t) override { inner_->update(curve_(t, param_)); }
    void stop() override {
        inner_->stop();
        IntervalAction::stop();
    }

private:
    ActionPtr inner_;
    Curve curve_;
    float param_;
    bool endless_;
};

// Every act::ease function ends up here. A null action becomes a zero delay, since the Ease
// constructor dereferences what it is given; an endless one is still wrapped but runs uneased.
// `name` serves only the log.
ActionPtr wrap(ActionPtr inner, Curve curve, float param, const char* name) {
    if (!inner) {
        logf(LogLevel::Error, kEngineTag, "%s: null action replaced by an empty one", name);
        inner = act::delay(0);
    } else if (inner->duration() == kForever) {
        logf(LogLevel::Warn, kEngineTag, "%s: an endless action cannot be eased; run as it is",
             name);
    }
    return std::make_unique<Ease>(std::move(inner), curve, param);
}

}  // namespace

namespace act {

ActionPtr easeIn(ActionPtr a, float rate) {
    return wrap(std::move(a), ease::in, rate, "easeIn");
}
ActionPtr easeOut(ActionPtr a, float rate) {
    return wrap(std::move(a), ease::out, rate, "easeOut");
}
ActionPtr easeInOut(ActionPtr a, float rate) {
    return wrap(std::move(a), ease::inOut, rate, "easeInOut");
}
ActionPtr easeBackIn(ActionPtr a) {
    // The 0 fills the parameter slot that the adapting lambda ignores; the other curves without a
    // rate or period do the same.
    return wrap(
        std::move(a), [](float t, float) { return ease::backIn(t); }, 0, "easeBackIn");
}
ActionPtr easeBackOut(ActionPtr a) {
    return wrap(
        std::move(a), [](float t, float) { return ease::backOut(t); }, 0, "easeBackOut");
}
ActionPtr easeBackInOut(ActionPtr a) {
    return wrap(
        std::move(a), [](float t, float) { return ease::backInOut(t); }, 0, "easeBackInOut");
}
ActionPtr easeElasticIn(ActionPtr a, float period) {
    return wrap(std::move(a), ease::elasticIn, period, "easeElasticIn");
}
ActionPtr easeElasticOut(ActionPtr a, float period) {
    return wrap(std::move(a), ease::elasticOut, period, "easeElasticOut");
}
ActionPtr easeElasticInOut(ActionPtr a, float period) {
    return wrap(std::move(a), ease::elasticInOut, period, "easeElasticInOut");
}
ActionPtr easeSineIn(ActionPtr a) {
    return wrap(
        std::move(a), [](float t, float) { return ease::sineIn(t); }, 0, "easeSineIn");
}
ActionPtr easeSineOut(ActionPtr a) {
    return wrap(
        std::move(a), [](float t, float) { return ease::sineOut(t); }, 0, "easeSineOut");
}
ActionPtr easeSineInOut(ActionPtr a) {
    return wrap(
        std::move(a), [](float t, float) { return ease::sineInOut(t); }, 0, "easeSineInOut");
}
ActionPtr easeExponentialIn(ActionPtr a) {
    return wrap(
        std::move(a), [](float t, float) { return ease::exponentialIn(t); }, 0,
        "easeExponentialIn");
}
ActionPtr easeExponentialOut(ActionPtr a) {
    return wrap(
        std::move(a), [](float t, float) { return ease::exponentialOut(t); }, 0,
        "easeExponentialOut");
}
ActionPtr easeExponentialInOut(ActionPtr a) {
    return wrap(
        std::move(a), [](float t, float) { return ease::exponentialInOut(t); }, 0,
        "easeExponentialInOut");
}
ActionPtr easeBounceIn(ActionPtr a) {
    return wrap(
        std::move(a), [](float t, float) { return ease::bounceIn(t); }, 0, "easeBounceIn");
}
ActionPtr easeBounceOut(ActionPtr a) {
    return wrap(
        std::move(a), [](float t, float) { return ease::bounceOut(t); }, 0, "easeBounceOut");
}
ActionPtr easeBounceInOut(ActionPtr a) {
    return wrap(
        std::move(a), [](float t, float) { return ease::bounceInOut(t); }, 0, "easeBounceInOut");
}

}  // namespace act
}  // namespace vel
