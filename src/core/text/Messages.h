#pragma once
// Every sentence the program says to the operator, in one place: message
// box texts and captions, and the reasons a file could not be used. Where
// and when each is shown is up to the code that shows it.
#include <QString>

namespace quillaro {

// ---- The draw

inline const QString kDrawCaption = QStringLiteral("Quillaro信息提示");
inline const QString kEmptyBoxMessage =
    QStringLiteral("1．如果是第一次运行程序，请先点击右键，选择奖项设置菜单，进行奖项设置！") +
    QStringLiteral("\r\n") + QStringLiteral("\r\n") +
    QStringLiteral("————————————————————————————") +  // 28 × U+2014
    QStringLiteral("\r\n") + QStringLiteral("\r\n") +
    QStringLiteral("2．如果是按奖品数量方式正在抽奖！应该是奖品数量已抽取完毕，清空抽奖结果后可以再重新抽奖！");
inline const QString kWinNotSavedMessage = QStringLiteral("中奖结果未能保存！请检查程序文件夹是否可写。");
// The landing stands, but its line could not be added to 抽奖记录.csv.
inline const QString kJournalNotSavedMessage = QStringLiteral("抽奖记录未能保存！请检查程序文件夹是否可写。");

// ---- Start-up and the event folder

inline const QString kAlreadyRunningMessage = QStringLiteral("此文件夹中的Quillaro已在运行。");
// %1: which folder and why, one of the problems below.
inline const QString kEventFolderUnusableMessage = QStringLiteral("活动文件夹无法使用：%1。");
// %1: the path given on the command line.
inline const QString kNotAFolderProblem = QStringLiteral("%1 不是文件夹");
inline const QString kFolderNotMadeProblem = QStringLiteral("无法创建文件夹 %1");
// A file given on the command line that is none of the event's own files;
// %2, %3, %4: the names of the settings, results and journal files.
inline const QString kNotAnEventFileProblem = QStringLiteral("%1 不是活动文件（%2、%3 或 %4）");
// %1: the event folder, which could not even be opened to lock it.
inline const QString kFolderUnopenableProblem = QStringLiteral("无法打开文件夹 %1");
// Followed by one line per file: its name, a colon and its reason.
inline const QString kUnusableFilesMessage = QStringLiteral("以下文件无法使用，本次以默认值运行，不会改写它们：\r\n");
// One such line; %1: the file's name, %2: its reason.
inline const QString kUnusableFileLine = QStringLiteral("%1：%2。\r\n");
// The main window could not be made; %1: what went wrong.
inline const QString kMainWindowFailedCaption = QStringLiteral("Quillaro");
inline const QString kMainWindowFailedMessage = QStringLiteral("无法创建主窗口：%1");

// ---- The stage

// The captions of the windows.
inline const QString kMainWindowCaption = QStringLiteral("Quillaro软件V2.0");
inline const QString kPrizeSettingsCaption = QStringLiteral("设置");
inline const QString kResultsCaption = QStringLiteral("中奖结果");
inline const QString kPasswordWindowCaption = QStringLiteral("密码设置！");
inline const QString kJournalCaption = QStringLiteral("抽奖记录");
// The display settings panel closed with changes not saved.
inline const QString kPanelUnsavedQuestion = QStringLiteral("设置已更改，是否保存？");
// Tooltips of the display settings panel's win switches.
inline const QString kWinnerBannerToolTip = QStringLiteral("中奖后显示“恭喜获得”和奖品名称，直到下次开始");
inline const QString kPictureFitToolTip = QStringLiteral("奖品图片：拉伸填满图片框；保持完整比例居中显示；裁切填满图片框、多出部分裁去");
inline const QString kSlowLandingToolTip = QStringLiteral("停止后高亮在两三秒内逐渐减速，停在已抽出的奖品上");

// The winner banner: this, then the prize's name.
inline const QString kWinnerGreeting = QStringLiteral("恭喜获得");
// A screen in the "显示屏幕" menu: %1 its model or name, %2 × %3 its pixels;
// the primary screen is marked.
inline const QString kScreenCaption = QStringLiteral("%1（%2×%3）");
inline const QString kPrimaryScreenMark = QStringLiteral("（主屏幕）");
// A new event's first start: where everything is.
inline const QString kFirstStepsHint = QStringLiteral("右键单击打开菜单：奖项设置、标题、图片…　空格键：开始/停止");
// The start/stop control, on the stage and on the operator's console.
inline const QString kStartCaption = QStringLiteral("开始");
inline const QString kStopCaption = QStringLiteral("停止");
// The operator's console: its caption, the state of the draw (%1 of
// kConsoleLanded: the prize won, as PrizeLabel names it), the rehearsal
// mark, and the headings of its prize and journal tables.
inline const QString kConsoleCaption = QStringLiteral("Quillaro操作台");
inline const QString kConsoleIdle = QStringLiteral("待机");
inline const QString kConsoleRolling = QStringLiteral("滚动中");
inline const QString kConsoleSlowing = QStringLiteral("减速中");
inline const QString kConsoleLanded = QStringLiteral("中奖：%1");
inline const QString kConsoleRehearsal = QStringLiteral("演练");
inline const QString kConsolePrizeHeadings = QStringLiteral("图片|奖品|数量|已中|剩余");
inline const QString kConsoleShareHeading = QStringLiteral("占比");
inline const QString kConsoleJournalHeadings = QStringLiteral("时间|序号|类型|奖品");
// A prize's share of the box in probability mode; %1: per cent.
inline const QString kConsoleShare = QStringLiteral("%1%");
inline const QString kExitQuestion = QStringLiteral("确定退出程序吗？");
inline const QString kExitCaption = QStringLiteral("确定退出吗？");
// %1: the event folder.
inline const QString kHelpMessage =
    QStringLiteral("1.双击各个图片，可以选择自己的抽奖图片！(图片不要过大，50K以下最好！)\r\n2.右键弹出菜单！") +
    QStringLiteral("\r\n活动文件夹：%1");
inline const QString kHelpCaption = QStringLiteral("Quillaro帮助信息！");
inline const QString kAboutMessage = QStringLiteral("自定义Quillaro软件V2.0");
inline const QString kAboutCaption = QStringLiteral("自定义Quillaro软件V2.0");
// Input boxes of the titles: their prompt (and caption), and the text offered
// while no title is stored.
inline const QString kMainTitlePrompt = QStringLiteral("请输入主标题");
inline const QString kSubtitlePrompt = QStringLiteral("请输入副标题");
inline const QString kMainTitleOffered = QStringLiteral("购物有奖活动");
inline const QString kSubtitleOffered = QStringLiteral("---现场抽奖仪式---");
// Open-file filters ("description|patterns").
inline const QString kPictureFilter = QStringLiteral("图形文件|*.jpg;*.jpeg;*.png");
inline const QString kMusicFilter = QStringLiteral("音乐文件(*.mp3)|*.mp3");
// The buttons and captions of the host's own dialogs.
inline const QString kOkButtonText = QStringLiteral("确定");
inline const QString kCancelButtonText = QStringLiteral("取消");
inline const QString kYesButtonText = QStringLiteral("是");
inline const QString kNoButtonText = QStringLiteral("否");
inline const QString kFontDialogCaption = QStringLiteral("字体");
inline const QString kColourButtonText = QStringLiteral("颜色…");
inline const QString kColourDialogCaption = QStringLiteral("颜色");
// Kinds of files in the file dialog's list where Qt's own Chinese words are missing.
inline const QString kFolderKind = QStringLiteral("文件夹");
inline const QString kDriveKind = QStringLiteral("驱动器");
inline const QString kFileKind = QStringLiteral("文件");
inline const QString kShortcutKind = QStringLiteral("快捷方式");
inline const QString kUnknownKind = QStringLiteral("未知");

// ---- Settings, results, the journal and the password

// Prize settings.
inline const QString kSavedMessage = QStringLiteral("设置成功！");
// A count box holds no whole number of units (shown with kDrawCaption).
inline const QString kUnitCountInvalidMessage =
    QStringLiteral("奖品数量只能填写0到2000000000之间的整数，请改正后再确定！");
inline const QString kDrawModeExplanation = QStringLiteral(
    "1.按奖品数量抽奖：\r\n"
    "    选择按数量抽奖，就是把所有奖品(即：奖品数值之和)都放在一个盒子里，依次从里面往外拿，全部拿完抽奖结束；\r\n"
    "2.按概率抽奖：\r\n"
    "    选择按概率抽奖，就是把所有奖品(即：奖品数值之和)都放在一个盒子里，抽取时往外面拿出一个，然后再把这个奖品往盒子里补充一个，保持盒子里的奖品总量不变，等待下一次抽取。");
// %1: the slot, 1..8.
inline const QString kPrizeNamePlaceholder = QStringLiteral("奖品%1名称");
inline const QString kPrizeNameToolTip = QStringLiteral("没有图片的奖品在转盘上显示名称；中奖横幅显示“恭喜获得”和名称");
// A prize as messages name it; %1: its slot, %2: its name.
inline const QString kPrizeWithName = QStringLiteral("%1（%2）");
// A prize without a name where the windows list the prizes; %1: its slot.
inline const QString kUnnamedPrize = QStringLiteral("第%1项");
// Results.
inline const QString kClearQuestion = QStringLiteral("确定要清空中奖结果吗？");
inline const QString kClearCaption = QStringLiteral("确定清空吗？");
// Journal, undo and rehearsal.
inline const QString kJournalLinesMessage = QStringLiteral("共 %1 行记录，最新的在最上面。");
inline const QString kJournalSkippedMessage = QStringLiteral("另有 %1 行不完整（如断电时正在写入），已略过。");
// The journal window's status line where the two records disagree; %1: the
// kCountsDifferLine of each such prize.
inline const QString kJournalCountsDifferStatus = QStringLiteral("　与中奖结果不一致：%1");
// Between two kCountsDifferLine on the status line.
inline const QString kJournalCountsDifferSeparator = QStringLiteral("；");
inline const QString kJournalUnreadableMessage = QStringLiteral("抽奖记录无法读取：%1。");
inline const QString kJournalExportFilter = QStringLiteral("CSV 文件|*.csv");
inline const QString kJournalExportedMessage = QStringLiteral("导出成功！");
inline const QString kJournalNotExportedMessage = QStringLiteral("抽奖记录未能导出！请检查所选的位置是否可写。");
inline const QString kJournalExportOntoItselfMessage = QStringLiteral("不能导出到抽奖记录本身，请另选一个位置。");
inline const QString kUndoCaption = QStringLiteral("撤销上次中奖");
inline const QString kNothingToUndoMessage = QStringLiteral("没有可以撤销的中奖（上次清空之后没有未撤销的中奖）。");
inline const QString kUndoQuestion = QStringLiteral("确定要撤销这次中奖吗？\r\n\r\n时间：%1\r\n序号：%2\r\n奖项：%3");
inline const QString kUndoWhileRollingMessage = QStringLiteral("正在抽奖，抽奖停下后才能撤销。");
inline const QString kUndoNotSavedMessage = QStringLiteral("撤销未能保存！请检查程序文件夹是否可写。");
inline const QString kUndoneMessage = QStringLiteral("撤销成功！");
inline const QString kUndoJournalUnreadableMessage = QStringLiteral("抽奖记录无法读取，不能撤销，什么也没有改动。");
// %1: kCountsDifferLine of the landing's prize.
inline const QString kUndoRecordsDifferMessage =
    QStringLiteral("这次中奖在中奖结果与抽奖记录中不一致，不能撤销，什么也没有改动：\r\n%1");
// The won counts (jieguo.a) and the journal disagree in a way no interrupted
// landing explains; %1: one kCountsDifferLine per prize.
inline const QString kCountsDifferMessage =
    QStringLiteral("中奖结果（jieguo.a）与抽奖记录（抽奖记录.csv）不一致，程序没有改动它们，请核对：\r\n%1");
// %1: the prize (its number, and its name in brackets), %2: jieguo.a's count, %3: the journal's.
inline const QString kCountsDifferLine = QStringLiteral("奖项%1：中奖结果 %2，抽奖记录 %3");
// Password.
inline const QString kWrongPasswordMessage = QStringLiteral("密码不正确！请重新输入。");
inline const QString kResultsWrongPasswordMessage = QStringLiteral("密码不正确！");
inline const QString kOldPasswordFirstMessage = QStringLiteral("请在密码框输入原始密码后再修改！");
inline const QString kNewPasswordPrompt = QStringLiteral("请输入密码");
inline const QString kPasswordTitle = QStringLiteral("请输入密码");
inline const QString kPasswordSetMessage = QStringLiteral("设置成功！请牢记您的密码！");
inline const QString kNoPasswordMessage = QStringLiteral("您没有设置任何密码！");
inline const QString kResultsPasswordPrompt =
    QStringLiteral("请输入密码（这里密码与奖项设置是同一个密码，初始密码为空！）");
// A write that did not reach the disk is never reported as done.
inline const QString kResultsNotClearedMessage = QStringLiteral("中奖结果未能清空！请检查程序文件夹是否可写。");
inline const QString kPasswordNotSavedMessage = QStringLiteral("密码未能保存！请检查程序文件夹是否可写。");
// A stored value is read back only up to kMaxValueBytes, so a longer stored
// password could never be typed again.
inline const QString kPasswordTooLongMessage =
    QStringLiteral("密码太长，未能保存！密码最多 %1 个字节（约 %2 个汉字）。");
// Display settings: a rolling speed the wheel could not step at.
inline const QString kStepIntervalInvalidMessage =
    QStringLiteral("滚动速度须为 1 到 10000 之间的整数（毫秒），请改正后再保存！");

// ---- A change that did not reach the disk

inline const QString kSettingsNotSavedMessage = QStringLiteral("设置未能保存！请检查程序文件夹是否可写。");
inline const QString kPictureNotSavedMessage = QStringLiteral("图片未能保存！请检查程序文件夹是否可写。");
inline const QString kBackgroundNotRemovedMessage = QStringLiteral("背景图未能取消！请检查程序文件夹是否可写。");
inline const QString kMusicNotSavedMessage = QStringLiteral("背景音乐未能保存！请检查程序文件夹是否可写。");

// ---- The sound check

inline const QString kSoundTestCaption = QStringLiteral("声音测试");
// What to check when no sound comes out.
inline const QString kAudioCheckHint = QStringLiteral(
    "请检查：系统音量是否打开、是否静音；扬声器、耳机或HDMI音频输出是否已连接，并在系统的声音设置中选为输出设备。");
inline const QString kNoAudioOutputMessage = QStringLiteral("未检测到音频输出设备。\r\n") + kAudioCheckHint;
// At start-up, with the music on, when the machine has no audio output.
inline const QString kNoAudioAtStartMessage =
    QStringLiteral("未检测到音频输出设备，背景音乐和中奖音效将无法播放。\r\n") + kAudioCheckHint;
// %1: the device.
inline const QString kSoundNotPlayedMessage = QStringLiteral("音频输出设备“%1”未能播放声音");
// %1: kSoundWithMusicPart when music played too, else nothing; %2: the device.
inline const QString kSoundPlayedMessage = QStringLiteral("已播放中奖音效%1。\r\n音频输出设备：%2");
inline const QString kSoundWithMusicPart = QStringLiteral("和3秒背景音乐");

// ---- The shared prize stock (a PostgreSQL server several stations draw from)

// A build without libpq (every call of the shared stock gives it).
// The results window's column of this station's own wins (shared campaign).
inline const QString kStationWonHeading = QStringLiteral("本站中奖");
// The console's line for a station of a shared campaign: %1 "活动 … @ …";
// away: %1 the campaign, %2 why.
inline const QString kConsoleSharedConnected = QStringLiteral("共享库存：已连接　%1");
inline const QString kSharedConnecting = QStringLiteral("正在连接服务器…");
inline const QString kConsoleSharedAway = QStringLiteral("共享库存：未连接（活动 %1）　%2");
// The console's line in a build without the database driver (the Windows
// build), greyed, and its tooltip.
inline const QString kConsoleSharedUnsupported = QStringLiteral("共享库存：本版本不支持");
inline const QString kSharedUnsupportedTip = QStringLiteral(
    "多个站点共用一份奖品库存需要 PostgreSQL 的客户端库 libpq，本程序的 Windows 版还没有带上它。\n"
    "这台电脑的奖品数量和中奖结果只存在活动文件夹里。");
// A stop press the shared stock could not answer (the reason follows).
inline const QString kSharedUnreachable = QStringLiteral("共享库存无法连接：");
// The clearing question with a shared stock: %1 the campaign's name.
inline const QString kSharedClearQuestion =
    QStringLiteral("确定要清空活动“%1”在所有站点的中奖结果吗？此操作会影响共用这个活动的每一台抽奖机。");
inline const QString kSharedStockUnsupported = QStringLiteral("本程序的这个版本不支持共享库存");
// Key "共享库存" holds a password.
inline const QString kSharedPasswordInConnection = QStringLiteral(
    "共享库存的连接字符串里不能写密码：config.a 是普通文件，会随U盘带走。请把密码写进 libpq 的密码文件（~/.pgpass）或服务文件（~/.pg_service.conf），连接字符串里只写 service=服务名 或主机、库名和用户名。");
// Key "共享库存" cannot be read by libpq; %1: libpq's reason.
inline const QString kSharedConnectionInvalid = QStringLiteral("共享库存的连接字符串无法识别：%1");
// %1: the seconds waited.
inline const QString kSharedNoAnswer = QStringLiteral("服务器在%1秒内没有回应");
// The station and the server, for the console; %1: the campaign, %2: the
// server's host or service.
inline const QString kSharedDescription = QStringLiteral("活动 %1 @ %2");
// %2 of kSharedDescription when the string names no host (this machine's socket).
inline const QString kSharedLocalServer = QStringLiteral("本机");
// %1: the campaign's name.
inline const QString kSharedNoCampaign = QStringLiteral("服务器上没有活动“%1”");
// %1: the server's schema version, %2: the one this program knows.
inline const QString kSharedSchemaTooNew =
    QStringLiteral("服务器上的共享库存是第%1版，本程序只认识第%2版，请更新本程序");
// The server's data do not have the shape this program writes (changed by hand).
inline const QString kSharedDataDamaged = QStringLiteral("服务器上活动的奖项数据不完整");
// Prize settings saved for every station; %1: the prize (kPrizeWithName or
// its slot), %2: the quantity asked for, %3: how many are already won.
inline const QString kSharedQuantityBelowWon =
    QStringLiteral("奖项%1的数量 %2 少于已经中出的 %3，按奖品数量抽奖时不能保存；请先清空中奖结果或改大数量");

// ---- What went wrong with a file

// After a message, on a line of its own; %1: the reason.
inline const QString kReasonLine = QStringLiteral("\r\n原因：%1");
namespace reasons {
inline const QString kDiskFull = QStringLiteral("磁盘已满");
inline const QString kWriteProtected = QStringLiteral("文件夹或文件不可写");
inline const QString kIsFolder = QStringLiteral("这个名字是一个文件夹");
inline const QString kNotRegularFile = QStringLiteral("它不是普通文件");
inline const QString kTooLarge = QStringLiteral("文件太大");
inline const QString kUnreadable = QStringLiteral("文件无法读取");
inline const QString kSourceUnreadable = QStringLiteral("所选文件无法读取");
inline const QString kNoSuchSlot = QStringLiteral("没有这个奖项");
// %1: the operating system's own words.
inline const QString kWriteFailed = QStringLiteral("写入失败（%1）");
inline const QString kSerialsUsedUp = QStringLiteral("抽奖记录的序号已到上限（可能被手工改过），请把抽奖记录.csv改名后再继续");
}  // namespace reasons

}  // namespace quillaro
