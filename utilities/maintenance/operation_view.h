#pragma once
// What a maintenance operation touches of the window that runs it: the status line, the
// window's own pointer and one repaint. The main window implements it; so does the command-line
// companion, which shows progress on the terminal instead.
#include <QString>

namespace utilities {

class OperationView {
  public:
    virtual ~OperationView() = default;
    virtual void setStatus(const QString& text) = 0;
    virtual void setBusy(bool busy) = 0;
    virtual void repaintNow() = 0;
};

// The hourglass on the view for one operation, put back on every path out.
class BusyView {
  public:
    explicit BusyView(OperationView& view) : view_(view) { view_.setBusy(true); }
    ~BusyView() { view_.setBusy(false); }
    BusyView(const BusyView&) = delete;
    BusyView& operator=(const BusyView&) = delete;

  private:
    OperationView& view_;
};

}  // namespace utilities
