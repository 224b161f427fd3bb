// Data module: the one database connection and the shared datasets and queries every form
// uses to read and write the database.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

// The parameter value the house's queries are opened with to show no row: it matches no key.
extern const QString kNoRow;  // "XXXYYYZZZ"

class TzorvmsDMForm : public QObject {
    Q_OBJECT
public:
    explicit TzorvmsDMForm(QObject* parent = nullptr);
    ~TzorvmsDMForm() override;

    // Opens programDir/data/zorv.vqd with the database password, closing every component
    // and the connection first, and creates the program's indexes the file lacks. Throws
    // db::Error naming the file, with the connection closed, when the file is missing, the
    // key does not match, the file is read-only or held by another program, or it lacks the
    // program's tables.
    void OpenDatabase(const QString& programDir);

    // The database file of a program folder.
    static QString DatabaseFilePath(const QString& programDir);

    struct Component {
        QString name;
        db::Dataset* dataset;
    };
    // Every dataset and query of the module, in declaration order.
    const std::vector<Component>& Components() const { return components_; }

    db::Connection mainADOC;

    // Shared datasets and queries. Every one is a single instance: its statement, parameters,
    // filter, open state and current row stay as the last user left them. ADODS_list and
    // ADOQ_change have no statement of their own; code sets one before each use.
    db::Dataset ADODS_list;
    db::Dataset ADOQ_change;
    db::Dataset ADODS_gzry;
    db::Dataset ADOQ_czqx;
    db::Dataset ADOQ_findsamery;
    db::Dataset ADODS_gzqx;
    db::Dataset ADOQ_findgzqx;
    db::Dataset ADODS_fjlx;
    db::Dataset ADODS_spfj;
    db::Dataset ADODS_hysz;
    db::Dataset ADODS_hydj;
    db::Dataset ADOQ_hydjxx;
    db::Dataset ADODS_jszt;
    db::Dataset ADODS_bc;
    db::Dataset ADODS_jslx;
    db::Dataset ADODS_js;
    db::Dataset ADODS_qtjf;
    db::Dataset ADODS_zdjf;
    db::Dataset ADODS_splb;
    db::Dataset ADODS_spxx;
    db::Dataset ADOQ_xmbmxx;
    db::Dataset ADOQ_fjlxxx;
    db::Dataset ADODS_tmptcsz;
    db::Dataset ADOQ_xmlbxx;
    db::Dataset ADODS_xfsz;
    db::Dataset ADODS_yhfa;
    db::Dataset ADOQ_yhmx;
    db::Dataset ADODS_xfyhsp;
    db::Dataset ADODS_tmpyhmx;
    db::Dataset ADODS_listspfj;
    db::Dataset ADODS_hyxx;
    db::Dataset ADOQ_hybhxx;
    db::Dataset ADOQ_grxfmx;
    db::Dataset ADODS_dhspqd;
    db::Dataset ADODS_tmpdhsp;
    db::Dataset ADODS_jstx;
    db::Dataset ADOQ_xfxm;
    db::Dataset ADODS_jsgl;
    db::Dataset ADODS_listjs;
    db::Dataset ADODS_ydbj;
    db::Dataset ADODS_listydbj;
    db::Dataset ADODS_jspb;
    db::Dataset ADODS_kdsp;
    db::Dataset ADODS_xmqd;
    db::Dataset ADOQ_gkxf;
    db::Dataset ADODS_listsplb;
    db::Dataset ADODS_xzxf;
    db::Dataset ADOQ_xzfws;
    db::Dataset ADOQ_xfmx;
    db::Dataset ADODS_tmpjzd;
    db::Dataset ADOQ_zdhxf;
    db::Dataset ADOQ_yhfa;
    db::Dataset ADOQ_jzbj;
    db::Dataset ADODS_gzd;
    db::Dataset ADOQ_jzqdcx;
    db::Dataset ADOQ_gzxf;
    db::Dataset ADODS_listkftx;
    db::Dataset ADODS_listgkxf;
    db::Dataset ADODS_listjstx;
    db::Dataset ADODS_hbq1;
    db::Dataset ADODS_hbq2;
    db::Dataset ADODS_listfjlx;
    db::Dataset ADODS_djq;
    db::Dataset ADODS_zdxf;
    db::Dataset ADODS_ygtchz;
    db::Dataset ADOQ_ygtchz;
    db::Dataset ADOQ_ygtcmx;
    db::Dataset ADODS_ygtcmx;
    db::Dataset ADOQ_spxfmx;
    db::Dataset ADODS_yyybb;
    db::Dataset ADOQ_yyybbxx;
    db::Dataset ADODS_srtx;
    db::Dataset ADODS_spxfhz;
    db::Dataset ADOQ_spxfhzxx;
    db::Dataset ADOQ_jzqdmx;
    db::Dataset ADODS_jbxx;
    db::Dataset ADOQ_jzdjexx;
    db::Dataset ADOQ_spkcxx;
    db::Dataset ADODS_ckxx;
    db::Dataset ADODS_ghs;
    db::Dataset ADOQ_djhzxx;
    db::Dataset ADODS_tmphd;
    db::Dataset ADODS_jhsp;
    db::Dataset ADODS_tmpxzhd;
    db::Dataset ADOQ_djhz;
    db::Dataset ADOQ_djhzmx;
    db::Dataset ADOQ_djmx;
    db::Dataset ADOQ_djhzdh;
    db::Dataset ADODS_spkc;
    db::Dataset ADOQ_spkcck;
    db::Dataset ADODS_kcbj;
    db::Dataset ADODS_cbfx;
    db::Dataset ADOQ_cbfxxx;
    db::Dataset ADODS_fyxm;
    db::Dataset ADODS_srxm;
    db::Dataset ADODS_fysrhz;
    db::Dataset ADOQ_fysrxx;
    db::Dataset ADOQ_fysrhzxx;
    db::Dataset ADOQ_fysrmx;
    db::Dataset ADOQ_ysyfhz;
    db::Dataset ADOQ_ysyfmx;
    db::Dataset ADODS_jyqk;
    db::Dataset ADOQ_jyqkxssr;
    db::Dataset ADOQ_jyqkqtsr;
    db::Dataset ADOQ_jyqkqtzc;
    db::Dataset ADOQ_jyqkxscb;
    db::Dataset ADOQ_jyqkdxsr;
    db::Dataset ADOQ_jyqkdxzc;
    db::Dataset ADOQ_gkxfxmxx;
    db::Dataset ADODS_lbxx;
    db::Dataset ADOQ_jzd;
    db::Dataset ADOQ_ldxf;
    db::Dataset ADOQ_ryybb;
    db::Dataset ADOQ_jzdskrq;
    db::Dataset ADOQ_jzdcx;
    db::Dataset ADOQ_ygtchzxx;
    db::Dataset ADOQ_hyxf;
    db::Dataset ADOQ_hyzz;
    db::Dataset ADOQ_hycz;
    db::Dataset ADOQ_dhspjl;
    db::Dataset ADOQ_spfjmcxzxx;
    db::Dataset ADOQ_spfjbhxx;
    db::Dataset ADODS_tmpydd;
    db::Dataset ADOQ_bjydbk;
    db::Dataset ADODS_xzydbk;

private:
    std::vector<Component> components_;
};

extern TzorvmsDMForm* zorvmsDMForm;
