/*
 * Opens front-desk windows for a tag after checking, as each entry requires, the operator's right,
 * that a tag is selected and that its state fits. The tag's state is read through ReadTagRow at
 * the moment of the launch, so the decision does not rest on what the tile shows.
 * WireFrontdeskLaunchers connects these functions to the main window, each given the tag selected
 * at the time of the call. The toolbar path explains a refusal with a warning, while a
 * double-click picks the window from the state and stays silent when none fits.
 */
#include "frontdesk/launch.h"

#include "core/login.h"
#include "core/main.h"
#include "core/tagrow.h"
#include "frontdesk/btjs.h"
#include "frontdesk/gkkd.h"
#include "frontdesk/lbxxcx.h"
#include "frontdesk/spzt.h"
#include "frontdesk/thsp.h"
#include "frontdesk/txck.h"
#include "frontdesk/xfmx.h"
#include "frontdesk/xgdj.h"
#include "frontdesk/yddjlr.h"
#include "frontdesk/ydgl.h"
#include "frontdesk/zjxf.h"
#include "platform/ui/shell.h"

namespace {

const QString kOpenOrderRight = QStringLiteral("顾客开单");

}  // namespace

// The right is checked before the selection, so an operator without it never gets as far as the
// tag. Occupied and disabled tags are turned away here with a message; ShowOpenOrder itself
// returns silently for them.
void LaunchOpenOrder(const QString& tagNo) {
    ui::Guard([&] {
        if (!CheckOperatorRight(kOpenOrderRight)) return;
        if (tagNo.isEmpty()) {
            ui::Warn(QStringLiteral("请选择手牌后开单！"));
            return;
        }
        const TagRow tag = ReadTagRow(tagNo);
        if (tag.state == kTagOccupied || tag.state == kTagDisabled) {
            ui::Warn(QStringLiteral("请选择其它可供手牌开单！"));
            return;
        }
        ShowOpenOrder(tagNo, tag.name, tag.nature, tag.state);
    });
}

void LaunchAddConsumption(const QString& tagNo) {
    ui::Guard([&] {
        if (tagNo.isEmpty()) {
            ui::Warn(QStringLiteral("请选择手牌后增加消费！"));
            return;
        }
        // Consumption is booked only on an occupied tag, so all other states are refused, reserved
        // ones included.
        if (ReadTagRow(tagNo).state != kTagOccupied) {
            ui::Warn(QStringLiteral("不能对处于非占用状态的手牌进行此项操作！"));
            return;
        }
        ShowAddConsumption(tagNo);
    });
}

void OpenTileByState(const QString& tagNo) {
    ui::Guard([&] {
        const TagRow tag = ReadTagRow(tagNo);
        if (tag.state == kTagAvailable || tag.state == kTagReserved) {
            // The right is asked for only in this branch, so a double-click on an occupied or
            // disabled tile does not need the open-order right.
            if (CheckOperatorRight(kOpenOrderRight))
                ShowOpenOrder(tagNo, tag.name, tag.nature, tag.state);
        } else if (tag.state == kTagOccupied) {
            ShowAddConsumption(tagNo);
        } else if (tag.state == kTagDisabled) {
            // No right is checked here: the window's own moves check theirs.
            spztForm->ShowTag(tagNo, tag);
        }
    });
}

void LaunchReservationEntry(const QString& tagNo) {
    ui::Guard([&] {
        if (!CheckOperatorRight(QStringLiteral("预订管理"))) return;
        if (tagNo.isEmpty()) {
            ui::Warn(QStringLiteral("请选择包间后进行预订！"));
            return;
        }
        // A tag in any state may be reserved.
        const TagRow tag = ReadTagRow(tagNo);
        // The tag's name and nature are passed along from the row just read, so the entry form
        // starts with the room type as it is now.
        yddjlrForm->ShowNew(tagNo, tag.name, tag.nature);
    });
}

void LaunchTagStatus(const QString& tagNo) {
    ui::Guard([&] {
        if (!CheckOperatorRight(QStringLiteral("手牌状态"))) return;
        if (tagNo.isEmpty()) {
            ui::Warn(QStringLiteral("请选定手牌调整状态！"));
            return;
        }
        // Hands over the whole row, and the state is not tested here: this window opens for a tag
        // in any state.
        spztForm->ShowTag(tagNo, ReadTagRow(tagNo));
    });
}

void OpenGuestInformation() {
    if (!CheckOperatorRight(QStringLiteral("来宾信息查询"))) return;
    lbxxcxForm->Launch();
}

// The lambdas hold main by reference, so it must live as long as the launchers can be called. They
// ask for SelectedTag() when they run; reading it here would fix the selection at the moment of
// wiring.
void WireFrontdeskLaunchers(TmainForm& main) {
    main.WireLauncher(Launcher::OpenOrder, [&main] { LaunchOpenOrder(main.SelectedTag()); });
    main.WireLauncher(Launcher::AddConsumption,
                      [&main] { LaunchAddConsumption(main.SelectedTag()); });
    main.WireLauncher(Launcher::TileDoubleClick, [&main] { OpenTileByState(main.SelectedTag()); });
    main.WireLauncher(Launcher::RegistrationChange,
                      [&main] { LaunchRegistrationChange(main.SelectedTag()); });
    main.WireLauncher(Launcher::TagSwap, [&main] { LaunchTagSwap(main.SelectedTag()); });
    // Merging takes no tag, so the function is passed as it is, without a lambda.
    main.WireLauncher(Launcher::MergeBills, LaunchMergeBills);
    main.WireLauncher(Launcher::ReservationList, [] { ydglForm->Launch(); });
    main.WireLauncher(Launcher::ReservationEntry,
                      [&main] { LaunchReservationEntry(main.SelectedTag()); });
    main.WireLauncher(Launcher::TagStatus, [&main] { LaunchTagStatus(main.SelectedTag()); });
    main.WireLauncher(Launcher::GuestConsumption,
                      [&main] { LaunchGuestConsumption(main.SelectedTag()); });
    // The first callback tells whether the reminder window is already showing, the second shows
    // it, sized against the main window's frame. Both test txckForm when they run, so wiring works
    // before that form exists.
    main.SetReminderWindow([] { return txckForm && txckForm->isVisible(); },
                           [&main] {
                               if (txckForm)
                                   ShowReminderPopup(*txckForm, main.frameGeometry().size());
                           });
}
