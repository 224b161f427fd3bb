// Business-query hub "营业查询": eight buttons, each checking the operator's right for its
// function, preparing one query or report window for today and showing it.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TyycxForm;
}

class TyycxForm : public QDialog {
    Q_OBJECT
public:
    explicit TyycxForm(QWidget* parent = nullptr);
    ~TyycxForm() override;

    // The main window's "营业查询": shows the hub.
    void Launch();

    void fcShapeBtn1Click();  // "收银明细查询"
    void fcShapeBtn2Click();  // "宾客消费明细"
    void fcShapeBtn3Click();  // "结帐单查询"
    void fcShapeBtn4Click();  // "服务生提成查询"
    void fcShapeBtn5Click();  // "商品消费统计"
    void fcShapeBtn6Click();  // "来宾信息查询"
    void fcShapeBtn7Click();  // "营业报表"
    void fcShapeBtn8Click();  // "挂帐单查询"

protected:
    // The hub's background, drawn by the form itself.
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui::TyycxForm> ui;
};

extern TyycxForm* yycxForm;
