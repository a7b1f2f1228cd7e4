#include "platform/runtime/places/ProgramPlaces.h"
#include "ui/AboutDialog.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// Where the program keeps its files, told as the user finds them: by name beside the
// executable, by full path in the user's folders once installed.
QString installLine(const ProgramPlaces &places)
{
    if (!places.installed)
        return QStringLiteral(
                   "実行ファイル sorabel を任意のフォルダに置いて起動してください(設定ファイル ") +
               QFileInfo(places.settingsFile).fileName() + QStringLiteral("、一時フォルダ ") +
               QFileInfo(places.tempFolder).fileName() + QStringLiteral("、壁紙用のビットマップ ") +
               QFileInfo(places.wallpaperFile).fileName() +
               QStringLiteral(" もそのフォルダに作られます)。");
    return QStringLiteral("インストールした sorabel をメニューまたはコマンド sorabel "
                          "で起動してください(設定ファイルは ") +
           places.settingsFile + QStringLiteral("、一時フォルダは ") + places.tempFolder +
           QStringLiteral("、壁紙用のビットマップは ") + places.wallpaperFile +
           QStringLiteral(" に作られます)。");
}

QString uninstallLine(const ProgramPlaces &places)
{
    if (!places.installed)
        return QStringLiteral("いらなくなったら、そのフォルダごと削除すればOKです。");
    return QStringLiteral(
        "いらなくなったら、パッケージを削除し、上記のファイルとフォルダを削除すればOKです。");
}

QString settingsFileShown(const ProgramPlaces &places)
{
    return places.installed ? places.settingsFile : QFileInfo(places.settingsFile).fileName();
}

} // namespace

QStringList storedHelpText(const ProgramPlaces &places)
{
    return {
        QStringLiteral("【ソフトの概要】"),
        QStringLiteral("画像の拡大縮小回転表示ができるシンプルな画像ビューアです。"),
        QStringLiteral("ZIP圧縮画像ファイルを全解凍せずに画像を表示できます。"),
        QStringLiteral(""),
        QStringLiteral("【連絡先】"),
        QStringLiteral("sorabel-support@example.org"),
        QStringLiteral(""),
        QStringLiteral("【取り扱い種別】"),
        QStringLiteral("フリーソフト"),
        QStringLiteral(""),
        QStringLiteral("【動作環境】"),
        QStringLiteral("Linux (X11)で動作確認しています。"),
        QStringLiteral(""),
        QStringLiteral("【インストール・アンインストール方法】"),
        installLine(places),
        uninstallLine(places),
        QStringLiteral(""),
        QStringLiteral(
            "※本ソフトの使用により生じたいかなる損害についても、作者は責任を負いかねます。"),
        QStringLiteral(""),
        QStringLiteral("【仕様】"),
        QStringLiteral("大画像やZIP圧縮ファイルの画像の読み込みにはかなり時間がかかります。"),
        QStringLiteral(
            "読み込める画像の種類は，jpg,jpeg,png,bmp,gif,webp,ico,tif,tiff、およびこれらの画像を"),
        QStringLiteral("圧縮したZIPファイルです。"),
        QStringLiteral("ただしアニメーションGIfは静止画像として読み込みます。"),
        QStringLiteral("※１ 一つのフォルダ内で読み込む画像総数は1000枚に制限しています。"),
        QStringLiteral(""),
        QStringLiteral("【画像ファイルの開き方】"),
        QStringLiteral("1. 画像ファイルをこのsorabelで開く。"),
        QStringLiteral("2. "
                       "[開く]ボタンでオープンファイルダイアログから目的の画像ファイル("
                       "またはZIPファイル)を開く。"),
        QStringLiteral(
            "3. [開く]ボタン右クリックでオープンフォルダダイアログから目的のフォルダを開く。"),
        QStringLiteral("4. "
                       "エクスプローラ等からフォルダまたは画像ファイル(またはZIPファイル)"
                       "をドラッグ＆ドロップ"),
        QStringLiteral("  で開く。"),
        QStringLiteral("5. sorabelを単独で起動する(前回終了時の画像ファイルが開きます)"),
        QStringLiteral(
            "6. "
            "sorabelまたはそのショートカットへ、エクスプローラ等からフォルダまたは画像ファイル"),
        QStringLiteral("　(またはZIPファイル)をドラッグ＆ドロップで開く。"),
        QStringLiteral("上記いづれも、その画像ファイルのあるフォルダ(サブフォルダ含む)"
                       "内の画像を検索してリストボックス"),
        QStringLiteral("に表示します(※１)。"),
        QStringLiteral("ただし、ZIP圧縮画像ファイルはその圧縮内の画像のみ表示します。"),
        QStringLiteral(""),
        QStringLiteral("【操作方法】"),
        QStringLiteral("[開く]:オープンダイアログから目的の画像ファイル(またはZIPファイル)を開く"),
        QStringLiteral("[開く]を右クリック:オープンフォルダダイアログから目的のフォルダを開く"),
        QStringLiteral("[前へ]:前の画像(右クリックで最初の画像)を表示"),
        QStringLiteral("[次へ]:次の画像(右クリックで最後の画像)を表示"),
        QStringLiteral("[倍率]画像を拡大縮小して表示します"),
        QStringLiteral("　任意倍率    : 倍率トラックバーで任意の倍率に設定"),
        QStringLiteral("　等倍        : 原寸等倍表示"),
        QStringLiteral("　幅フィット  : 枠の幅にフィットさせて拡大縮小表示"),
        QStringLiteral("　高さフィット: 枠の縦にフィットさせて拡大縮小表示"),
        QStringLiteral("　枠内フィット: 画像を枠内に収まるように縮小表示"),
        QStringLiteral(
            "[表示倍率のトラックバー]:つまみをスライドさせて表示倍率(0.01～10)を変更します"),
        QStringLiteral("[スライドボタン]:スライドショーのOn/Off"),
        QStringLiteral(
            "[スライド時間間隔(秒)のトラックバー]:スライドの時間間隔(１秒～60秒)を設定　　"),
        QStringLiteral("[画像回転]⇒左クリック:90度左回り、右クリック:90度右回りに画像を回転させる"),
        QStringLiteral("[壁紙に]:表示画像をデスクトップの壁紙にします"),
        QStringLiteral("[コピー]:表示画像をクリップボードにコピーします"),
        QStringLiteral("[リスト表示]:On/Off"),
        QStringLiteral("[サムネイル表示]:On/Off"),
        QStringLiteral(""),
        QStringLiteral("【サムネイル表示】(Onの時)"),
        QStringLiteral("10個のサムネイルが表示されますので、どれか一つクリックするとその画像をメイ"
                       "ン画面に表示します。"),
        QStringLiteral("[<1]:10個前のサムネイル表示  [1>]:10個次の前のサムネイル表示"),
        QStringLiteral("[<2]:20個前のサムネイル表示  [2>]:20個次の前のサムネイル表示"),
        QStringLiteral("[<3]:30個前のサムネイル表示  [3>]:30個次の前のサムネイル表示"),
        QStringLiteral(""),
        QStringLiteral("【画面操作】"),
        QStringLiteral("マウス左ボタンドラッグ:パン(画像の左右移動表示)"),
        QStringLiteral("Ctrl+マウスホイール=↑:画像拡大、↓:画像縮小"),
        QStringLiteral("マウスホイール=↑:前の画像表示、↓:次の画像表示"),
        QStringLiteral("マウス右ボタンドラッグ＝←:前の画像表示、→:次の画表示像"),
        QStringLiteral("{←}キー:前の画像表示、{→}キー:次の画像表示"),
        QStringLiteral("　※前の画像切り替えで一番前まで行ったら一番最後の画像から、"),
        QStringLiteral("　次の画像切り替えで一番最後まで行ったら一番前の画像からを表示します。"),
        QStringLiteral("{PageUp}キー:一番最初の画像表示、{PageDown]キー:一番最後の画像表示"),
        QStringLiteral("{↑}キー:画像を+0.1倍表示、{↓}キー:画像を-0.1倍表示"),
        QStringLiteral("{Home}キー:枠内フィット表示"),
        QStringLiteral("右クリック:ポップアップメニュー表示(メインメニューとほぼ同等)"),
        QStringLiteral(""),
        QStringLiteral("【記憶】"),
        QStringLiteral("sorabelの終了時に") + settingsFileShown(places) +
            QStringLiteral("が作成され、フォームの位置、大きさと"),
        QStringLiteral("最終の画像フォルダなどを記憶して、次回起動時に反映させます。"),
        QStringLiteral(""),
        QStringLiteral(" 【他のアプリとの競合】"),
        QStringLiteral("無いとは思いますが、以下の[ケース１]や[ケース２]のような時に、"),
        QStringLiteral("sorabel(以下「本アプリ」と呼ぶ)は誤認識作動します。"),
        QStringLiteral("[ケース１]"),
        QStringLiteral(
            "もしも'MyUniqueAppMutex_Sorabel'というミューテックス名で、フォームタイトル名が"),
        QStringLiteral(
            "'Sorabel "
            "※大きな画面や大量の画像、特にZIP圧縮ファイルを開くときはかなり時間がかかります。'"),
        QStringLiteral("という名前ではないアプリが先に起動していれば、本アプリは単独起動も関連付け"
                       "起動もできません。"),
        QStringLiteral("[ケース２]"),
        QStringLiteral(
            "もしも'MyUniqueAppMutex_Sorabel'というミューテックス名で、フォームタイトルが"),
        QStringLiteral(
            "'Sorabel "
            "※大きな画面や大量の画像、特にZIP圧縮ファイルを開くときはかなり時間がかかります。'"),
        QStringLiteral("という名前のアプリが先に起動していれば、本アプリは単独起動できません。"),
        QStringLiteral(
            "一方、この時、関連付けで本アプリを起動したら、先に起動していたそのアプリの方を閉じて"),
        QStringLiteral("本アプリが起動してしまいます。"),
        QStringLiteral(""),
        QStringLiteral("【変更履歴】"),
        QStringLiteral("V1.0 2019/04/14 初版公開。"),
        QStringLiteral("V1.1 2019/05/03 フォルダを開く機能を追加。"),
        QStringLiteral("V1.2 2019/06/22 画像の回転表示を追加。"),
        QStringLiteral("　　 回転後の画像を壁紙にできるようにしました。"),
        QStringLiteral("V1.3 2019/09/08 ZIP圧縮ファイル内の画像表示に対応。"),
        QStringLiteral("V1.4 2019/11/30 スライドショー機能を追加。"),
        QStringLiteral("V1.5 2020/02/16 マウスホイールでの画像切り替えに対応。"),
        QStringLiteral("　　 Ctrl+マウスホイールで拡大縮小できるようにしました。"),
        QStringLiteral("V1.6 2020/05/05 右ボタンドラッグでの画像切り替えを追加。"),
        QStringLiteral("V1.7 2020/08/23 webp画像の読み込みに対応。"),
        QStringLiteral("V1.8 2020/12/12 画像リストの表示On/Offを追加。"),
        QStringLiteral("V2.0 2021/03/21 サムネイル表示を追加。"),
        QStringLiteral("　　 サムネイルの読み込みをバックグラウンドで行うようにしました。"),
        QStringLiteral("V2.1 2021/06/13 前回終了時のフォルダを記憶するようにしました。"),
        QStringLiteral("V2.2 2021/09/26 ico,tif,tiff画像の読み込みに対応。"),
        QStringLiteral("V2.3 2022/01/10 二重起動防止を追加。"),
        QStringLiteral("　　 関連付け起動時は先に起動していたものを閉じるようにしました。"),
        QStringLiteral("V2.4 2022/04/29 表示倍率のトラックバーを追加。"),
        QStringLiteral("V2.5 2022/08/07 幅フィット・高さフィット表示を追加。"),
        QStringLiteral("V2.6 2022/11/20 画像をクリップボードにコピーする機能を追加。"),
        QStringLiteral("V2.7 2023/03/05 シークバーを追加。"),
        QStringLiteral("V2.8 2023/06/18 一つのフォルダ内の読み込み枚数を1000枚に制限。"),
        QStringLiteral("V2.9 2023/10/01 大きな画像の読み込みを高速化しました。"),
        QStringLiteral("V3.0 2024/01/14 Linux (X11)での動作を確認。"),
        QStringLiteral("　　 描画エンジンを変更して表示を高速化しました。"),
        QStringLiteral("V3.1 2024/05/26 EXIFの回転情報に従って画像を表示するようにしました。"),
        QStringLiteral("　　 アニメーションGIFを静止画像として読み込むようにしました。"),
        QStringLiteral("V3.2 2024/09/15 キー操作(PageUp,PageDown,Home)を追加。"),
        QStringLiteral("　　 ZIPファイル内のサブフォルダの画像に対応。"),
        QStringLiteral("　　 ポップアップメニューにアイコンを追加。"),
        QStringLiteral("　　 細かな不具合を修正しました。"),
        QStringLiteral("以上"),
        QStringLiteral(""),
        QStringLiteral("【本として読む】"),
        QStringLiteral("ポップアップメニューの[並び順]:"),
        QStringLiteral("　格納順: フォルダの検索順、ZIPファイルなどの格納順に表示(標準)"),
        QStringLiteral("　名前順: 名前の順に表示(数字は数値の順。2.jpgは10.jpgより前)"),
        QStringLiteral("ポップアップメニューの[見開き]:"),
        QStringLiteral("　見開き表示: 2ページを並べて表示します({D}キーでもOn/Off)"),
        QStringLiteral("　右綴じ: 前のページを右に表示します(標準)"),
        QStringLiteral(
            "　　{←}キー、マウスホイール↓、マウス右ボタンドラッグ←で次の見開きを表示し、"),
        QStringLiteral("　　{→}キーで前の見開きを表示します。[前へ]と[次へ]はそのままです。"),
        QStringLiteral("　左綴じ: 前のページを左に表示します"),
        QStringLiteral("　表紙を単独で表示: 最初のページを単独で表示します(標準)"),
        QStringLiteral("　1ページずらす: 見開きの組み合わせを1ページずらします"),
        QStringLiteral("　横長のページは単独で表示します。"),
        QStringLiteral("{N}キー、ポップアップメニューの[次の巻を開く]:"),
        QStringLiteral("　同じフォルダにある次のフォルダまたはZIPファイルなどを名前順で開く"),
        QStringLiteral("{B}キー、ポップアップメニューの[前の巻を開く]:"),
        QStringLiteral("　同じフォルダにある前のフォルダまたはZIPファイルなどを名前順で開く"),
        QStringLiteral("{P}キー、ポップアップメニューの[アニメーションの一時停止]:"),
        QStringLiteral("　動くGIF・WebP画像の再生を一時停止し、もう一度で再開します"),
        QStringLiteral("フォルダとZIPファイルなどごとに、最後に表示したページと見開きの設定を"),
        QStringLiteral(
            "sorabel-history.txtに記憶し(最近の500件)、次に開いたときにそのページを表示します。"),
        QStringLiteral(""),
    };
}
