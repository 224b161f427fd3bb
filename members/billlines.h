// The bill-lines list of one settled bill, previewed from the members window and, through
// members/launch.h, from the other folders' bill queries.
#pragma once

class QString;

// Previews the bill-lines report "个人消费明细" of one settled bill (ADOQ_grxfmx reopened for
// it); a bill without lines, such as a recharge, previews an empty list.
void PreviewBillLines(const QString& billNo);
