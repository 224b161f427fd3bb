/*
 * Keeps one replaceable callback for board pictures and one for the recharge, and forwards calls
 * to them; with none set, a picture change is dropped and a recharge reports false.
 */
#include "checkout/settlestandin.h"

std::function<void(const QString&, int)>& BoardTagImageWatcher() {
    static std::function<void(const QString&, int)> w;
    return w;
}

void SetBoardTagImage(const QString& tag, int picture) {
    if (BoardTagImageWatcher()) BoardTagImageWatcher()(tag, picture);
}

std::function<bool(const QString&, const QString&, QLabel*)>& RechargeStandIn() {
    static std::function<bool(const QString&, const QString&, QLabel*)> r;
    return r;
}

bool OpenRechargeFromCheckout(const QString& cardNo, const QString& holder, QLabel* balanceLabel) {
    return RechargeStandIn() ? RechargeStandIn()(cardNo, holder, balanceLabel) : false;
}
