#pragma once
#include <cstdint>
#include <string>

#include "gx/group/GxGroup.h"
#include "gx/text/GxText.h"

namespace game {

// The stage's money, shown in the right column. Charged once when the stage
// opens, paid per placement; there is no income.
class Wallet final : public gx::GxGroup {
public:
    static inline const std::string kUnit = " Gold ";
    // The label's size, and the least it shrinks to for a sum that is too wide.
    static constexpr int kFontSize = 32;
    static constexpr int kMinFontSize = 12;

protected:
    GX_MADE_BY_MAKE;
    Wallet() = default;

public:
    void postConstruct();
    void destroy() override;

    void charge(int32_t amount);
    int32_t getBalance() const { return _balance; }
    // Does not check the balance: callers ask canPay first.
    void pay(int32_t amount);
    bool canPay(int32_t amount) const { return _balance >= amount; }

    const gx::Ref<gx::GxText>& label() const { return _label; }

private:
    void refresh();

    int32_t _balance = 0;
    gx::Ref<gx::GxText> _label;
};

} // namespace game
