#pragma once
// Every key the program keeps, declared once with its section: config.a
// holds sections "zbt" (the main settings) and "yanse" (the titles' fonts
// and colours), jieguo.a holds "zjjg" (the won counts). What a missing key
// means is said beside it; readers apply it.
#include <QString>
#include <array>

namespace quillaro {

struct SettingKey {
    const char16_t* section;
    const char16_t* name;

    QString sectionText() const { return QString::fromUtf16(section); }
    QString nameText() const { return QString::fromUtf16(name); }
};

namespace keys {

// The keys of slots 1..8 (index 0..7), one section.
constexpr std::array<SettingKey, 8> EightKeys(const char16_t* section, std::array<const char16_t*, 8> names) {
    std::array<SettingKey, 8> eight{};
    for (size_t i = 0; i < eight.size(); ++i)
        eight[i] = {section, names[i]};
    return eight;
}

inline constexpr char16_t kMain[] = u"zbt";
inline constexpr char16_t kFonts[] = u"yanse";
inline constexpr char16_t kResults[] = u"zjjg";

// Titles: missing keeps the design caption.
inline constexpr SettingKey kMainTitle{kMain, u"主标题"};
inline constexpr SettingKey kSubtitle{kMain, u"副标题"};
// Positions in pixels; missing keeps the design position (the wheel centred).
inline constexpr SettingKey kMainTitleLeft{kMain, u"主标题左边"};
inline constexpr SettingKey kMainTitleTop{kMain, u"主标题顶边"};
inline constexpr SettingKey kSubtitleLeft{kMain, u"副标题左边"};
inline constexpr SettingKey kSubtitleTop{kMain, u"副标题顶边"};
inline constexpr SettingKey kWheelLeft{kMain, u"外形框1左边"};
inline constexpr SettingKey kWheelTop{kMain, u"外形框1顶边"};
inline constexpr SettingKey kResultPictureLeft{kMain, u"中奖图片左边"};
inline constexpr SettingKey kResultPictureTop{kMain, u"中奖图片顶边"};
// The display settings panel, stored as typed; what a missing key means is
// DisplaySettings' default (DisplaySettings.h).
inline constexpr SettingKey kResultPictureWidth{kMain, u"奖品图片宽"};
inline constexpr SettingKey kResultPictureHeight{kMain, u"奖品图片高"};
inline constexpr SettingKey kStepInterval{kMain, u"滚动速度"};
inline constexpr SettingKey kEffectsOff{kMain, u"禁用特效"};  // "真" = no fireworks
inline constexpr SettingKey kAutoStop{kMain, u"自动停止"};
inline constexpr SettingKey kWheelSteps{kMain, u"计次"};
// "全屏" or "窗口"; anything else is full screen, written back at start.
inline constexpr SettingKey kInterfaceSize{kMain, u"界面大小"};
// "假" = off; anything else is on.
inline constexpr SettingKey kMusic{kMain, u"背景音乐"};
// The name of the screen the stage is shown on; missing, or not connected,
// is the primary screen (the name is kept for when it is connected again).
inline constexpr SettingKey kDisplayScreen{kMain, u"显示屏幕"};
// "假" = one stage unit is one pixel on every screen; anything else scales
// the 1920 x 1080 stage to the screen.
inline constexpr SettingKey kStageScaling{kMain, u"舞台缩放"};
// "假" = the operator's console never shows; anything else shows it on a
// screen of its own whenever the stage is not alone.
inline constexpr SettingKey kOperatorConsole{kMain, u"操作台"};
// "zp1" .. "zp4"; anything else is wheel 1.
inline constexpr SettingKey kWheelStyle{kMain, u"样式"};
// "真" = by probability; anything else by prize quantity.
inline constexpr SettingKey kDrawMode{kMain, u"lx"};
// Enciphered; empty = no password.
inline constexpr SettingKey kPassword{kMain, u"password"};
// Units of each prize slot 1..8 (index 0..7); when "一" is missing start-up
// holds 1, 2, 4, 8, 10, 15, 20, 50, while a draw counts a missing key as 0.
inline constexpr auto kUnitCounts = EightKeys(kMain, {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八"});
// Name of prize slot 1..8 (index 0..7), shown on the wheel where the slot
// has no picture and in the winner banner; missing = no name.
inline constexpr auto kPrizeNames = EightKeys(kMain, {u"名称一", u"名称二", u"名称三", u"名称四", u"名称五", u"名称六", u"名称七", u"名称八"});
// The win as the hall sees it, set on the display settings panel.
// "假" = no winner banner; anything else (missing too) shows it.
inline constexpr SettingKey kWinnerBanner{kMain, u"中奖横幅"};
// "光圈" = the lit slot keeps its picture, enlarged in a glowing frame;
// anything else (missing too) is "经典", the empty slot in a raised border.
inline constexpr SettingKey kHighlightStyle{kMain, u"高亮样式"};
// "真" = after a stop the highlight slows down onto the drawn prize;
// anything else (missing too) lands at the very next step.
inline constexpr SettingKey kSlowLanding{kMain, u"减速停止"};
// How a prize's picture fills its box: "保持" (whole, proportions kept),
// "裁切" (fills it, the overflow cut); anything else (missing too) "拉伸".
inline constexpr SettingKey kPictureFit{kMain, u"图片比例"};
// The shared prize stock (src/core/shared): a libpq connection string
// ("host=… dbname=… user=…", "service=…" or a postgresql:// URI, never with
// a password); missing or empty = no shared stock, the event's own files.
inline constexpr SettingKey kSharedStock{kMain, u"共享库存"};
// The campaign the stations share; missing or empty = the event folder's name.
inline constexpr SettingKey kCampaignName{kMain, u"活动名称"};
// This station's name in the shared journal; missing or empty = the
// machine's host name.
inline constexpr SettingKey kStationName{kMain, u"站点名称"};
// Won counts of slot 1..8 (index 0..7) in jieguo.a; missing counts 0.
inline constexpr auto kWonCounts = EightKeys(kResults, {u"j1", u"j2", u"j3", u"j4", u"j5", u"j6", u"j7", u"j8"});

// A title's font: without its colour key start-up keeps the design font;
// with it, a missing face is the default face and a missing size 0.
struct TitleFontKeys {
    SettingKey face, size, colour;
};
inline constexpr TitleFontKeys kMainTitleFont{
    {kFonts, u"主标题字体"}, {kFonts, u"主标题字体大小"}, {kFonts, u"主标题字体颜色"}};
inline constexpr TitleFontKeys kSubtitleFont{
    {kFonts, u"副标题字体"}, {kFonts, u"副标题字体大小"}, {kFonts, u"副标题字体颜色"}};

// Values compared byte for byte.
inline constexpr char16_t kFullScreen[] = u"全屏";
inline constexpr char16_t kWindowed[] = u"窗口";
inline constexpr char16_t kHighlightClassic[] = u"经典";
inline constexpr char16_t kHighlightHalo[] = u"光圈";
inline constexpr char16_t kPictureStretch[] = u"拉伸";
inline constexpr char16_t kPictureKeep[] = u"保持";
inline constexpr char16_t kPictureCrop[] = u"裁切";
inline constexpr std::array<const char16_t*, 4> kWheelStyles{u"zp1", u"zp2", u"zp3", u"zp4"};

}  // namespace keys

}  // namespace quillaro
