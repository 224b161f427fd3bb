// Document query "单据查询": the saved stock documents by date with the lines of the current
// one, their payments and the read-only view; and the document lines by the moment they were
// entered with the header of the current one.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TdjcxForm;
}
namespace query {
class QueryGrid;
}

class TdjcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TdjcxForm(QWidget* parent = nullptr);
    ~TdjcxForm() override;

    // The hub's opening: today's documents and today's lines, no filter, the first page; then
    // shown.
    void Launch();

    void FormCreate();    // both kind lists
    void BitBtn1Click();  // "查询" (also a change of the kind): the headers
    void BitBtn2Click();  // "明细": the current document read-only in its entry form
    void BitBtn3Click();  // "付款"
    void BitBtn4Click();  // "收款"
    void BitBtn6Click();  // "打印" of the headers
    void BitBtn7Click();  // "查询" of the second page (also a change of its kind): the lines
    void BitBtn9Click();  // "打印" of the lines
    void FormClose();

    void done(int result) override;

private:
    // The lines of the current header, however it became current.
    void ShowHeaderLines();
    // The header of the current line.
    void ShowLineHeader();
    // Payment (mode 1) or receipt (mode 2) on the current header.
    void Book(int mode);

    std::unique_ptr<Ui::TdjcxForm> ui;
    // The headers by date and the lines of the current one; the lines by moment of entry and
    // the header of the current one.
    std::unique_ptr<query::QueryGrid> headers_, headerLines_, lines_, lineHeader_;
};

extern TdjcxForm* djcxForm;
