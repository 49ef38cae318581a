// Start to first paint of the questionnaire window, as the program starts it.
#include "bench/survey32/first_paint.h"
#include "platform/ui/qt_ui_host.h"
#include "survey32/questionnaire/frm_questionnaire.h"

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    platform::ui::QtUiHost host;
    platform::ui::setHost(&host);
    survey32::frmQuestionnaire window;
    return bench_support::showUntilFirstPaint(window, clock);
}
