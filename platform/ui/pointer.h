#pragma once
// Mouse pointers: the application-wide one (Screen.MousePointer) and a window's own.
class QWidget;

namespace platform::ui {

inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbHourglass = 11;

void setAppPointer(int pointer);
int appPointer();
void setWindowPointer(QWidget* window, int pointer);

// Sets the application-wide pointer and puts the previous one back on every path out.
class AppPointerGuard {
  public:
    explicit AppPointerGuard(int pointer = vbHourglass);
    ~AppPointerGuard();
    AppPointerGuard(const AppPointerGuard&) = delete;
    AppPointerGuard& operator=(const AppPointerGuard&) = delete;

  private:
    int previous_;
};

}  // namespace platform::ui
