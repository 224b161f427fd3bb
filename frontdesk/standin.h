// Temporary stand-in for the main window's board operations, which are being written
// elsewhere; removed when the shared ones arrive.
#pragma once

#include <QString>
#include <functional>

// The board as the front desk sees it.
struct BoardStandIn {
    QString selectedTag;  // the selected tile's tag number, empty when none
    QString billingText;  // the billing standard of the selected tile (Label27)
    std::function<void(const QString& tag, int picture)> setImage;
};
BoardStandIn& Board();

QString SelectedTagNumber();
QString SelectedTagBillingText();
void SetBoardTagImage(const QString& tagNo, int picture);
