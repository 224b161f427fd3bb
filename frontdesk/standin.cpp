/*
 * Holds one board record, created on first use, for the selection getters and the tile pictures;
 * without a setImage callback, picture changes are ignored.
 */
#include "frontdesk/standin.h"

BoardStandIn& Board() {
    static BoardStandIn b;
    return b;
}

QString SelectedTagNumber() { return Board().selectedTag; }
QString SelectedTagBillingText() { return Board().billingText; }
void SetBoardTagImage(const QString& tagNo, int picture) {
    if (Board().setImage) Board().setImage(tagNo, picture);
}
