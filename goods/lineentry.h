// Entering a document's lines: the quantity field the goods picker and the line dialog share,
// and what the document form that opens them hands in (its kind, its total and its lines grid,
// to follow a change of the lines), so that neither dialog knows the form.
#pragma once

#include <functional>

class QLineEdit;
struct StockKindRow;

// The quantity of a line: digits, one ".", a leading "-", within ±ui::kMaxQuantity, named
// "商品数量"; a field left empty shows "1".
void MakeQuantityField(QLineEdit* field);
// Reads a quantity field for an action: empty reads as 1 (and shows it); a text that is no
// number is refused with its message and the focus on the field.
bool ReadQuantity(QLineEdit* field, double* quantity);

// The document whose lines the picker or the line dialog enters.
struct LineDocument {
    const StockKindRow* kind = nullptr;  // its kind when the dialog opens
    // False, with the message, when moving the total by delta would take it out of its field's
    // bounds.
    std::function<bool(double delta)> canMoveTotal;
    // Moves the total by delta; the paid or received amount follows it.
    std::function<void(double delta)> moveTotal;
    // Opens the lines grid again with its layout, after lines were added.
    std::function<void()> reopenLines;
};
