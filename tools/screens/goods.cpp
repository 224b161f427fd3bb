// Scenes of the goods windows: the hub, a purchase with two lines, the picker and the line
// dialog.
#include "goods/cgjh.h"
#include "goods/goods_fixture.h"
#include "goods/spgl.h"
#include "screens.h"

namespace {

using testsupport::GoodsTest;

// goods-hub.png, goods-purchase.png, goods-picker.png and goods-line.png.
TEST_F(GoodsTest, HubPurchasePickerAndLine) {
    screens::Photograph(spglForm, "goods-hub");
    spglForm->hide();

    cgjhForm->PrepareEntry();
    AddLines(cgjhForm, {{"A01", 2.5, "4"}, {"A02", 1.75, "0.5"}});
    screens::Photograph(cgjhForm, "goods-purchase");
    cgjhForm->hide();

    InModal([&] {
        TakeInPicker({{"A01", 2.5, "4"}});
        InModal([&] {
            screens::Photograph(cgjhxgspForm, "goods-line");
            cgjhxgspForm->hide();
        });
        Click(cgjhzjspForm, "BitBtn1");
        screens::Photograph(cgjhzjspForm, "goods-picker");
        cgjhzjspForm->hide();
    });
    Click(cgjhForm, "BitBtn1");
}

}  // namespace
