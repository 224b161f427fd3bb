/*
 * Hands start-up two things through one call: the ordered list of form entries and the function
 * that connects the feature folders to the main window. InstallComposition builds the list and
 * passes it to SetFormList, then passes WireFeatureLaunchers itself to SetMainWindowWiring, so no
 * launcher is wired at that moment. Both helpers sit in an unnamed namespace, which leaves
 * InstallComposition as the one name other code can call. It has to come before the forms are
 * made: the program calls it between constructing QApplication and RunProgram, and the batch-tag
 * benchmark calls it before its fixture reaches CreateForms.
 */
#include "app/forms.h"

#include "checkout/djqgl.h"
#include "checkout/ffdjq.h"
#include "checkout/gzdjz.h"
#include "checkout/gzdreport.h"
#include "checkout/hymm.h"
#include "checkout/jdyh.h"
#include "checkout/jzdreport.h"
#include "checkout/launch.h"
#include "checkout/lhjz.h"
#include "checkout/syjz.h"
#include "core/bqxx.h"
#include "core/changemm.h"
#include "core/czysz.h"
#include "core/databackup.h"
#include "core/datarestore.h"
#include "core/gzrysingle.h"
#include "core/hbdl.h"
#include "core/jbxxhzreport.h"
#include "core/jbxxreport.h"
#include "core/login.h"
#include "core/main.h"
#include "core/relogin.h"
#include "core/selctdirectory.h"
#include "core/sjql.h"
#include "core/sjys.h"
#include "core/srf.h"
#include "core/startup.h"
#include "core/userinfo.h"
#include "core/xtjs.h"
#include "core/ysgc.h"
#include "frontdesk/btjs.h"
#include "frontdesk/gkkd.h"
#include "frontdesk/gktc.h"
#include "frontdesk/kdxxreport.h"
#include "frontdesk/launch.h"
#include "frontdesk/lbxxcx.h"
#include "frontdesk/lbxxreport.h"
#include "frontdesk/sjcx.h"
#include "frontdesk/spzt.h"
#include "frontdesk/thsp.h"
#include "frontdesk/txck.h"
#include "frontdesk/xfdjreport.h"
#include "frontdesk/xfmx.h"
#include "frontdesk/xfmxreport.h"
#include "frontdesk/xfzd.h"
#include "frontdesk/xfzdreport.h"
#include "frontdesk/xgdj.h"
#include "frontdesk/xzjs.h"
#include "frontdesk/xzydbk.h"
#include "frontdesk/ydbjreport.h"
#include "frontdesk/yddjlr.h"
#include "frontdesk/ydgl.h"
#include "frontdesk/zjxf.h"
#include "goods/bsby.h"
#include "goods/cbfx.h"
#include "goods/cbfxreport.h"
#include "goods/cgjh.h"
#include "goods/cgjhreport.h"
#include "goods/cgjhxgsp.h"
#include "goods/cgjhzjsp.h"
#include "goods/cgth.h"
#include "goods/cksz.h"
#include "goods/ckszs.h"
#include "goods/djcx.h"
#include "goods/djhzreport.h"
#include "goods/djmxreport.h"
#include "goods/dqkccx.h"
#include "goods/dqkcreport.h"
#include "goods/ghsxx.h"
#include "goods/ghsxxreport.h"
#include "goods/ghsxxs.h"
#include "goods/kcbj.h"
#include "goods/kcbjreport.h"
#include "goods/kcdb.h"
#include "goods/launch.h"
#include "goods/spgl.h"
#include "goods/yfys.h"
#include "members/dhspjlreport.h"
#include "members/grxfmxreport.h"
#include "members/hycz.h"
#include "members/hyczhzreport.h"
#include "members/hyczreport.h"
#include "members/hygl.h"
#include "members/hyxfqkreport.h"
#include "members/hyxx.h"
#include "members/hyxxreport.h"
#include "members/hyzz.h"
#include "members/hyzzhzreport.h"
#include "members/launch.h"
#include "members/mrtx.h"
#include "members/photo.h"
#include "members/xgmm.h"
#include "members/xzdhsp.h"
#include "settings/fjlx.h"
#include "settings/fwbc.h"
#include "settings/fwsdj.h"
#include "settings/fwsxxreport.h"
#include "settings/hydj.h"
#include "settings/jflx.h"
#include "settings/jsgl.h"
#include "settings/jspb.h"
#include "settings/jssz.h"
#include "settings/launch.h"
#include "settings/plspfj.h"
#include "settings/spfj.h"
#include "settings/splb.h"
#include "settings/spsz.h"
#include "settings/tcsz.h"
#include "settings/xtsz.h"
#include "settings/yhfa.h"
#include "reports/bkxfmx.h"
#include "reports/bkxfmxreport.h"
#include "reports/cwzhgl.h"
#include "reports/fwstccx.h"
#include "reports/fysrhzreport.h"
#include "reports/fysrmxreport.h"
#include "reports/fysz.h"
#include "reports/fyxm.h"
#include "reports/jyqkreport.h"
#include "reports/jzdcx.h"
#include "reports/jzdcxreport.h"
#include "reports/launch.h"
#include "reports/ryybbreport.h"
#include "reports/skmxreport.h"
#include "reports/spxfhzreport.h"
#include "reports/spxfmxreport.h"
#include "reports/spxftj.h"
#include "reports/srsz.h"
#include "reports/symxcx.h"
#include "reports/ygtcmxreport.h"
#include "reports/ygtctjreport.h"
#include "reports/ysyfhzreport.h"
#include "reports/yybb.h"
#include "reports/yycx.h"
#include "reports/yyybbreport.h"

namespace {

// Every form of the program in its creation order: the login form first, the main window
// second, then the rest. A form's constructor may use the data module and the forms above it,
// never one below. Forms not written yet are kept as comments in their place.
std::vector<FormEntry> ProgramForms() {
    // The order is a dependency rule, so sorting or regrouping the entries can break a
    // constructor. For example, xfzdreportForm stands above xfzdForm, so xfzdForm may use the
    // report while it is being built, but not the other way round; with cbfxForm and
    // cbfxreportForm it is the report that may use the other form. mainForm, being second, can
    // count on LoginForm alone among the forms. The TMoraPreview line gives no entry, so hyglForm
    // directly follows fwsxxreportForm. A new form needs its header included above and its entry
    // placed after each form its constructor uses.
    return {
        Form(LoginForm),
        Form(mainForm),
        Form(xtjsForm),
        Form(bqxxForm),
        Form(backupForm),
        Form(restoreForm),
        Form(sjqlForm),
        Form(sjysForm),
        Form(czszForm),
        Form(gzrysingleForm),
        Form(selctdirectoryForm),
        Form(ysgcForm),
        Form(reloginForm),
        Form(userinfoForm),
        Form(changemmForm),
        Form(xtszForm),
        Form(spfjForm),
        Form(plspfjForm),
        Form(spszForm),
        Form(splbForm),
        Form(tcszForm),
        Form(fwbcForm),
        Form(jsszForm),
        Form(hydjForm),
        Form(yhfaForm),
        Form(jflxForm),
        Form(fjlxForm),
        Form(jsglForm),
        Form(jspbForm),
        Form(fwsxxreportForm),
        // TMoraPreview
        Form(hyglForm),
        Form(hyxxForm),
        Form(hyczForm),
        Form(xgmmForm),
        Form(hyzzForm),
        Form(hyzzhzreportForm),
        Form(hyczhzreportForm),
        Form(hyczreportForm),
        Form(hyxfqkreportForm),
        Form(hyxxreportForm),
        Form(grxfmxreportForm),
        Form(xzdhspForm),
        Form(dhspjlreportForm),
        Form(gkkdForm),
        Form(zjxfForm),
        Form(xfdjreportForm),
        Form(gktcForm),
        Form(xfzdreportForm),
        Form(xfzdForm),
        Form(xzjsForm),
        Form(syjzForm),
        Form(hymmForm),
        Form(jdyhForm),
        Form(jzdreportForm),
        Form(lhjzForm),
        Form(gzdjzForm),
        Form(gzdreportForm),
        Form(txckForm),
        Form(xgdjForm),
        Form(thspForm),
        Form(btjsForm),
        Form(spztForm),
        Form(xfmxreportForm),
        Form(xfmxForm),
        Form(ffdjqForm),
        Form(djqglForm),
        Form(yycxForm),
        Form(bkxfmxForm),
        Form(jzdcxForm),
        Form(fwstccxForm),
        Form(yybbForm),
        Form(spxftjForm),
        Form(skmxreportForm),
        Form(ygtctjreportForm),
        Form(ygtcmxreportForm),
        Form(yyybbreportForm),
        Form(ryybbreportForm),
        Form(spxfmxreportForm),
        Form(spxfhzreportForm),
        Form(symxcxForm),
        Form(bkxfmxreportForm),
        Form(jzdcxreportForm),
        Form(mrtxForm),
        Form(hbdlForm),
        Form(jbxxreportForm),
        Form(jbxxhzreportForm),
        Form(spglForm),
        Form(cgthForm),
        Form(cbfxForm),
        Form(cbfxreportForm),
        Form(cgjhForm),
        Form(cgjhreportForm),
        Form(cgjhxgspForm),
        Form(cgjhzjspForm),
        Form(bsbyForm),
        Form(kcdbForm),
        Form(kcbjForm),
        Form(kcbjreportForm),
        Form(djmxreportForm),
        Form(djcxForm),
        Form(djhzreportForm),
        Form(yfysForm),
        Form(dqkcreportForm),
        Form(dqkccxForm),
        Form(ghsxxsForm),
        Form(ghsxxForm),
        Form(ghsxxreportForm),
        Form(ckszsForm),
        Form(ckszForm),
        Form(cwzhglForm),
        Form(fyxmForm),
        Form(fysrhzreportForm),
        Form(fysrmxreportForm),
        Form(fyszForm),
        Form(srszForm),
        Form(ysyfhzreportForm),
        Form(jyqkreportForm),
        Form(lbxxreportForm),
        Form(lbxxcxForm),
        Form(sjcxForm),
        Form(photoForm),
        Form(fwsdjForm),
        Form(kdxxreportForm),
        Form(ydglForm),
        Form(xzydbkForm),
        Form(ydbjreportForm),
        Form(yddjlrForm),
        Form(srfForm),
    };
}

// Each feature folder wires its own launchers into the main window.
void WireFeatureLaunchers(TmainForm& main) {
    // The six calls receive the same window by reference, so a main window must already exist when
    // this function runs. Each function is declared by its folder's launch.h, included above. A
    // new feature folder needs both that include and a call here; with the include alone its
    // launchers would never reach the window. The core folder has no call in this sequence.
    WireFrontdeskLaunchers(main);
    WireCheckoutLaunchers(main);
    WireMembersLaunchers(main);
    WireGoodsLaunchers(main);
    WireSettingsLaunchers(main);
    WireReportsLaunchers(main);
}

}  // namespace

// Takes no arguments and returns nothing, so a caller gets no sign of failure from it. It touches
// no widget directly: the first statement hands over data and the second a function. That is why
// it can run before there is any window, and why calling it too late, after the forms are created,
// would leave them without the list they are created from.
void InstallComposition() {
    // The list is built at this call and handed over as a temporary; nothing in this namespace
    // keeps a copy. Changing the set of forms or their order therefore means editing ProgramForms,
    // not adjusting a stored list later.
    SetFormList(ProgramForms());
    // The function is passed by name, without parentheses, because the main window does not exist
    // yet. It needs a TmainForm reference, and mainForm is itself one of the entries in the list
    // just handed over.
    SetMainWindowWiring(WireFeatureLaunchers);
}
