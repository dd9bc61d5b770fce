#!/usr/bin/env python3
"""Writes the packaged game tables under assets/Data/.

The tables are tab-separated UTF-8 text with LF line ends; line 0 is the
header, the first data row is the default row of its table. The numbers are
derived here from a few tuning curves so that the economy, the player levels
and the tracks stay consistent with each other; the generated .txt files are
what the game ships and reads. Output is deterministic (fixed seeds, no clock).

Usage: scripts/gen_data.py [output folder]   (default: assets/Data next to scripts/)
"""

import os
import random
import sys
from decimal import Decimal, ROUND_HALF_EVEN, getcontext

getcontext().prec = 40

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "Data")

CAR_COUNT = 40
PLAYER_LEVELS = 30
STAGE_LEVELS = 30
MATCH_LEVELS = 20
STYLE_COUNT = 3

# --------------------------------------------------------------------------
# helpers


def sig(value, digits):
    """Decimal rounded to `digits` significant digits, written without exponent."""
    d = Decimal(value)
    if d == 0:
        return Decimal(0)
    exp = d.adjusted() - digits + 1
    q = Decimal(1).scaleb(exp)
    r = d.quantize(q, rounding=ROUND_HALF_EVEN)
    return r


def dec_text(d):
    """Plain decimal text: no exponent, no trailing zeros after the point."""
    d = Decimal(d)
    t = format(d, "f")
    if "." in t:
        t = t.rstrip("0").rstrip(".")
    return t


def num(v):
    if isinstance(v, Decimal):
        return dec_text(v)
    if isinstance(v, float):
        t = repr(round(v, 6))
        if t.endswith(".0"):
            t = t[:-2]
        return t
    return str(v)


def write_table(name, header, rows):
    path = os.path.join(OUT, name + ".txt")
    lines = ["\t".join(header)]
    for r in rows:
        cells = [num(c) for c in r]
        assert len(cells) == len(header), (name, r)
        for c in cells:
            assert "\t" not in c and "\n" not in c and "\r" not in c, (name, c)
        lines.append("\t".join(cells))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# --------------------------------------------------------------------------
# translations: key -> (Chinese, English, French, Russian)

TEXTS = {}


def tr(key, zh, en, fr, ru):
    assert key not in TEXTS, key
    TEXTS[key] = (zh, en, fr, ru)


tr("TextMissing", "……", "...", "...", "...")

# tips
tr("NoNetwork", "网络未连接", "No network connection", "Pas de connexion réseau", "Нет подключения к сети")
tr("TrackUnavailable", "赛道无法生成，请稍后再试", "This track cannot be built, try again later",
   "Cette piste ne peut pas être construite, réessayez plus tard", "Эту трассу нельзя построить, попробуйте позже")
tr("NotNetwork", "网络不可用，请检查网络", "Network unavailable, please check your connection",
   "Réseau indisponible, vérifiez votre connexion", "Сеть недоступна, проверьте подключение")
tr("LoadAdsFailed", "视频加载失败，请稍后再试", "The video could not be loaded, try again later",
   "La vidéo n'a pas pu être chargée, réessayez plus tard", "Не удалось загрузить видео, попробуйте позже")
tr("AdvPlayDefeated", "视频播放失败 {0}", "The video failed to play {0}", "Échec de la lecture de la vidéo {0}",
   "Не удалось воспроизвести видео {0}")
tr("DiamondUnEnoug", "钻石不足", "Not enough diamonds", "Pas assez de diamants", "Недостаточно алмазов")
tr("coinEnough", "金币不足", "Not enough coins", "Pas assez de pièces", "Недостаточно монет")
tr("GarageFull", "车库已满", "The garage is full", "Le garage est plein", "Гараж заполнен")
tr("BuySucessed", "购买成功", "Purchase successful", "Achat réussi", "Покупка совершена")
tr("TipsCopy", "已复制", "Copied", "Copié", "Скопировано")
tr("SignInDefeated", "签到失败，请稍后再试", "Sign-in failed, try again later", "Échec de la connexion, réessayez plus tard",
   "Не удалось отметиться, попробуйте позже")
tr("endlessCondition", "通过第{0}关后解锁", "Unlocks after stage {0}", "Débloqué après l'étape {0}",
   "Открывается после этапа {0}")
tr("发送事件完成！", "发送事件完成！", "Event sent!", "Événement envoyé !", "Событие отправлено!")

# main page
tr("BonusNums", "收益 {0}", "Earnings {0}", "Gains {0}", "Доход {0}")
tr("speedNums", "速度 {0}", "Speed {0}", "Vitesse {0}", "Скорость {0}")
tr("LevelMax", "已满级", "MAX", "MAX", "МАКС")
tr("play", "开始", "Play", "Jouer", "Играть")
tr("Level", "第{0}关", "Level {0}", "Niveau {0}", "Уровень {0}")
tr("endlessTitle", "无尽模式", "Endless", "Sans fin", "Бесконечный")
tr("NoRecord", "暂无记录", "No record yet", "Pas encore de record", "Рекорда пока нет")
tr("matchTitle", "对战模式", "Match", "Duel", "Соревнование")
tr("Shop", "商店", "Shop", "Boutique", "Магазин")
tr("mianfei", "免费", "Free", "Gratuit", "Бесплатно")
tr("driftContestTitle", "漂移大赛", "Drift Contest", "Concours de drift", "Конкурс дрифта")
tr("Rank", "排行榜", "Ranking", "Classement", "Рейтинг")
tr("Ads", "广告", "Ads", "Pubs", "Реклама")
tr("freespin_title", "幸运转盘", "Lucky Wheel", "Roue de la chance", "Колесо удачи")
tr("speedDesc", "/秒", "/s", "/s", "/с")

# offline earnings
tr("BonusTwo", "双倍领取", "Collect x2", "Récupérer x2", "Забрать x2")
tr("BonusThree", "三倍领取", "Collect x3", "Récupérer x3", "Забрать x3")
tr("OfflineBonus", "离线收益", "Offline Earnings", "Gains hors ligne", "Доход офлайн")
tr("GetFreeCoin", "你不在的时候车库赚到了", "Your garage earned while you were away",
   "Votre garage a gagné pendant votre absence", "Гараж заработал, пока вас не было")

# speed-up
tr("speed", "加速", "Speed Up", "Accélération", "Ускорение")
tr("speed1", "加速{0}秒", "Speed up {0}s", "Accélérer {0} s", "Ускорить на {0} с")
tr("getSpeedUpTime", "获得双倍生产时间", "Get double production time", "Obtenez du temps de production double",
   "Получите время двойного производства")
tr("SpeedUp2", "生产速度 x2", "Production x2", "Production x2", "Производство x2")
tr("speedUpDesc", "加速期间所有车辆的收益速度翻倍", "While it runs every car earns twice as fast",
   "Pendant ce temps chaque voiture gagne deux fois plus vite", "Пока оно действует, все машины зарабатывают вдвое быстрее")

# airdrop, luxury box, toast
tr("FreeBonus", "空投", "Airdrop", "Largage", "Сброс груза")
tr("treasureChest", "豪华宝箱", "Treasure Chest", "Coffre au trésor", "Сундук с сокровищами")
tr("GetReward1", "领取", "Claim", "Récupérer", "Забрать")
tr("GetReward", "收下", "Collect", "Encaisser", "Получить")
tr("GetReward2", "已领取", "Claimed", "Récupéré", "Получено")
tr("DoubleReward", "双倍奖励", "Double Reward", "Récompense double", "Двойная награда")

# shop
tr("Garage", "车辆", "Cars", "Voitures", "Машины")
tr("Other", "其他", "Other", "Autres", "Прочее")
tr("unLock", "未解锁", "Locked", "Verrouillé", "Закрыто")
tr("buyed", "已购买", "Bought", "Acheté", "Куплено")
tr("Time_Warp", "时光机", "Time Warp", "Distorsion temporelle", "Машина времени")

# new car, free upgrade, free money, reward pages
tr("lockedCar", "解锁新车", "New Car Unlocked", "Nouvelle voiture débloquée", "Новая машина открыта")
tr("CarOperate", "操控：{0}", "Handling: {0}", "Maniabilité : {0}", "Управляемость: {0}")
tr("UnLockCarReward", "新车奖励", "New Car Reward", "Récompense nouvelle voiture", "Награда за новую машину")
tr("freeUpgrade", "免费升级", "Free Upgrade", "Amélioration gratuite", "Бесплатное улучшение")
tr("upgradeCar", "把刚买的车直接升级", "Upgrade the car you just bought", "Améliorez la voiture que vous venez d'acheter",
   "Улучшите только что купленную машину")
tr("freecoins", "免费金币", "Free Coins", "Pièces gratuites", "Бесплатные монеты")
tr("videoReward", "视频奖励", "Video Reward", "Récompense vidéo", "Награда за видео")

# sell confirm, token recycle, exchange
tr("AffirmRecycle", "确认出售", "Confirm Sale", "Confirmer la vente", "Подтвердите продажу")
tr("RecycleHint", "这是你最后一辆车，确定要卖掉吗？", "This is your last car. Sell it anyway?",
   "C'est votre dernière voiture. La vendre quand même ?", "Это ваша последняя машина. Всё равно продать?")
tr("Confirm", "确定", "OK", "OK", "ОК")
tr("Cancel", "取消", "Cancel", "Annuler", "Отмена")
tr("recycleBtn", "回收", "Recycle", "Recycler", "Обменять")
tr("recycleTitle", "代币回收", "Token Recycling", "Recyclage des jetons", "Обмен жетонов")
tr("recycleDesc1", "活动已经结束", "The event has ended", "L'événement est terminé", "Событие завершено")
tr("recycleDesc2", "你有{0}个代币，可换{1}金币", "You have {0} tokens, worth {1} coins",
   "Vous avez {0} jetons, qui valent {1} pièces", "У вас {0} жетонов, это {1} монет")
tr("recycleDesc3", "代币将按比例换成金币", "Tokens are exchanged for coins", "Les jetons sont échangés contre des pièces",
   "Жетоны обмениваются на монеты")
tr("recycleDesc4", "回收后代币清零", "Your tokens go back to zero", "Vos jetons reviennent à zéro", "Жетоны обнуляются")
tr("recycleDesc5", "感谢参与", "Thanks for taking part", "Merci de votre participation", "Спасибо за участие")
tr("CoinExchange", "金币兑换", "Coin Exchange", "Échange de pièces", "Обмен монет")
tr("Exchange", "兑换", "Exchange", "Échanger", "Обменять")
tr("min", "最小", "Min", "Min", "Мин")
tr("max", "最大", "Max", "Max", "Макс")

# race HUD, revive, car choice, tickets
tr("NewRecord", "新纪录！", "New Record!", "Nouveau record !", "Новый рекорд!")
tr("CurSpeed", "当前速度 {0}", "Speed {0}", "Vitesse {0}", "Скорость {0}")
tr("MaxSpeed", "最高速度 {0}", "Top speed {0}", "Vitesse max {0}", "Макс. скорость {0}")
tr("Resurgence", "复活", "Revive", "Revivre", "Возродиться")
tr("ResurgenceTitle", "继续比赛？", "Keep Racing?", "Continuer la course ?", "Продолжить гонку?")
tr("ResurgenceDesc", "观看一段视频即可复活，从出事的地方继续比赛",
   "Watch a video to revive and race on from where you crashed",
   "Regardez une vidéo pour revivre et repartir là où vous êtes sorti",
   "Посмотрите видео, чтобы возродиться и продолжить с места аварии")
tr("selectCar", "选择赛车", "Choose Your Car", "Choisissez votre voiture", "Выберите машину")
tr("CarGood", "车越好，跑得越稳", "Better cars handle better", "Les meilleures voitures tiennent mieux la route",
   "Лучшие машины лучше управляются")
tr("curUse", "使用中", "In use", "Utilisée", "Используется")
tr("composeLocked", "合成后解锁", "Merge to unlock", "Fusionnez pour débloquer", "Объедините, чтобы открыть")
tr("select", "选择", "Select", "Choisir", "Выбрать")
tr("getTichet", "获取门票", "Get Tickets", "Obtenir des tickets", "Получить билеты")
tr("freeGet", "免费获取", "Get for free", "Obtenir gratuitement", "Получить бесплатно")
tr("getTicketDesc", "门票用完了，获取门票继续挑战无尽模式", "Out of tickets: get more to keep racing in endless mode",
   "Plus de tickets : obtenez-en pour continuer le mode sans fin", "Билеты закончились: получите ещё для бесконечного режима")

# race end pages
tr("ChallengeSucceed", "挑战成功", "Victory!", "Victoire !", "Победа!")
tr("ChallengeFail", "挑战失败", "Defeat", "Défaite", "Поражение")
tr("BackMainUI", "返回车库", "Back to Garage", "Retour au garage", "В гараж")
tr("threeReceive", "三倍领取", "Claim x3", "Récupérer x3", "Забрать x3")
tr("CarModelAssistant", "助手加成", "Assistant bonus", "Bonus d'assistant", "Бонус помощника")
tr("matchWin", "比赛胜利", "Match Won", "Duel gagné", "Соревнование выиграно")
tr("matchFail", "比赛失败", "Match Lost", "Duel perdu", "Соревнование проиграно")
tr("CarLv", "等级 {0}", "Lv. {0}", "Niv. {0}", "Ур. {0}")
tr("rankNums", "第{0}名", "No. {0}", "N° {0}", "№ {0}")
tr("fourfoldGet", "四倍领取", "Claim x4", "Récupérer x4", "Забрать x4")
tr("finishChallenge", "挑战结束", "Run Over", "Course terminée", "Заезд окончен")
tr("youGet", "你获得了", "You got", "Vous avez obtenu", "Вы получили")
tr("CarLength", "再跑远一点就能刷新纪录", "Drive a little further to beat your record",
   "Allez un peu plus loin pour battre votre record", "Проедьте чуть дальше, чтобы побить рекорд")

# race tutorial pages and tutorial overlay
tr("TrunRight", "按住屏幕转弯", "Hold to turn", "Maintenez pour tourner", "Удерживайте, чтобы повернуть")
tr("TrunLeft", "松开手指转回", "Release to turn back", "Relâchez pour revenir", "Отпустите, чтобы вернуться")
tr("littleHint", "小提示", "Tip", "Astuce", "Подсказка")
tr("speedDown", "减速", "Slow Down", "Ralentissement", "Замедление")
tr("hintSpeedUpDesc", "驶过加速带可以短暂提速", "Drive over a boost pad for a short burst of speed",
   "Passez sur un accélérateur pour un bref regain de vitesse", "Проезд по ускорителю ненадолго прибавляет скорость")
tr("hintSpeedDownDesc", "驶过减速带会短暂减速", "Slow pads brake you for a moment",
   "Les ralentisseurs vous freinent un instant", "Замедлители ненадолго тормозят машину")
tr("ClickGame", "点击开始比赛", "Tap to start racing", "Touchez pour lancer la course", "Нажмите, чтобы начать гонку")
tr("ClickBuyCar", "点击购买新车", "Tap to buy a car", "Touchez pour acheter une voiture", "Нажмите, чтобы купить машину")
tr("DragCar", "拖动相同的车进行合成", "Drag a car onto an equal one to merge them",
   "Faites glisser une voiture sur une identique pour les fusionner", "Перетащите машину на такую же, чтобы объединить")

# tasks
tr("Task", "任务", "Tasks", "Missions", "Задания")
tr("DailyQuest", "每日任务", "Daily", "Quotidien", "Ежедневные")
tr("Achievement", "成就", "Achievements", "Succès", "Достижения")

# sign-in
tr("loginSignIn", "七日签到", "7-Day Sign-in", "Connexion 7 jours", "Вход 7 дней")
tr("Login", "签到", "Sign in", "Se connecter", "Отметиться")
tr("SignDesc1", "今天已经签到", "You have signed in today", "Vous êtes déjà venu aujourd'hui", "Сегодня вы уже отметились")
tr("SignDesc2", "明天再来吧", "Come back tomorrow", "Revenez demain", "Возвращайтесь завтра")
tr("dayIndex", "第{0}天", "Day {0}", "Jour {0}", "День {0}")
tr("signIned", "已签到", "Signed", "Reçu", "Получено")

# prize wheel
tr("freeSpinText1", "恭喜获得", "Congratulations! You won", "Félicitations ! Vous avez gagné", "Поздравляем! Вы выиграли")
tr("Lotteryprobability", "奖励概率", "Prize Odds", "Probabilités", "Шансы призов")
tr("FreeNums", "免费次数：{0}", "Free spins: {0}", "Tours gratuits : {0}", "Бесплатных вращений: {0}")
tr("RecoverTime", "{0}后恢复", "Next free spin in {0}", "Prochain tour gratuit dans {0}", "Следующее вращение через {0}")

# level-up
tr("LevelUp", "升级了", "Level Up!", "Niveau supérieur !", "Новый уровень!")
tr("TW_Get", "获得奖励", "Rewards", "Récompenses", "Награды")
tr("Carport", "车位", "Garage slots", "Places de garage", "Места в гараже")
tr("Coin", "金币", "Coins", "Pièces", "Монеты")
tr("Diamonds", "钻石", "Diamonds", "Diamants", "Алмазы")

# car models
tr("SelectAssistant", "选择助手", "Choose an Assistant", "Choisissez un assistant", "Выберите помощника")
tr("ActiveAssistantDesc", "解锁的助手都会提供加成", "Every unlocked assistant adds its bonus",
   "Chaque assistant débloqué apporte son bonus", "Каждый открытый помощник даёт свой бонус")
tr("ComingSoon", "敬请期待", "Coming Soon", "Bientôt", "Скоро")
tr("ScheduleDesc", "{0}/{1}", "{0}/{1}", "{0}/{1}", "{0}/{1}")

# settings, rename, side menu
tr("Settings", "设置", "Settings", "Paramètres", "Настройки")
tr("sound", "音效", "Sound", "Son", "Звук")
tr("rename", "改名", "Rename", "Renommer", "Переименовать")
tr("copy", "复制", "Copy", "Copier", "Копировать")
tr("PlayerName", "昵称", "Name", "Nom", "Имя")
tr("versions", "版本号：{0}", "Version {0}", "Version {0}", "Версия {0}")
tr("renameTitle", "修改昵称", "Change Name", "Changer de nom", "Смена имени")
tr("renameDesc", "输入新的昵称", "Enter a new name", "Saisissez un nouveau nom", "Введите новое имя")
tr("renameHint", "4到12个字符", "4 to 12 characters", "4 à 12 caractères", "От 4 до 12 символов")
tr("renameClientShort", "昵称太短", "The name is too short", "Le nom est trop court", "Имя слишком короткое")
tr("renameClientLong", "昵称太长", "The name is too long", "Le nom est trop long", "Имя слишком длинное")
tr("renameClientLegal", "只能使用字母、数字、下划线和汉字", "Only letters, digits, underscores and Chinese characters",
   "Seulement des lettres, chiffres, tirets bas et caractères chinois", "Только буквы, цифры, подчёркивание и иероглифы")
tr("TipsOperatingFrequency", "改名太频繁，请稍后再试", "Too many renames, try again later",
   "Trop de changements de nom, réessayez plus tard", "Слишком частая смена имени, попробуйте позже")
tr("TipsBannedWord", "昵称包含不允许的词语", "The name contains a word that is not allowed",
   "Le nom contient un mot interdit", "Имя содержит запрещённое слово")
tr("renameError", "改名失败，请稍后再试", "Renaming failed, try again later", "Échec du changement de nom, réessayez plus tard",
   "Не удалось сменить имя, попробуйте позже")

# settings page: the vibration switch's label
tr("shake", "振动", "Vibration", "Vibration", "Вибрация")

# rating prompt
tr("playerFeedBack", "评价游戏", "Rate the Game", "Notez le jeu", "Оцените игру")
tr("playerfeel", "你喜欢这个游戏吗？", "Do you like the game?", "Aimez-vous ce jeu ?", "Вам нравится игра?")
tr("playerYes", "喜欢", "Yes!", "Oui !", "Да!")
tr("playerAgain", "再想想", "Not yet", "Pas encore", "Пока нет")
tr("playerNow", "去评价", "Rate now", "Noter maintenant", "Оценить")

# rankings, notifications
tr("Stage", "关卡", "Stages", "Étapes", "Этапы")
tr("RefreshTime", "{0}后刷新", "Refresh in {0}", "Actualisation dans {0}", "Обновление через {0}")
tr("Push_OffLineBonusFull", "车库已经赚了{0}金币，快来领取吧！", "Your garage earned {0} coins. Come and collect them!",
   "Votre garage a gagné {0} pièces. Venez les récupérer !", "Ваш гараж заработал {0} монет. Заберите их!")
tr("Push_SpinFull", "免费转盘次数已满，快来转一转！", "Your free spins are full. Come and spin the wheel!",
   "Vos tours gratuits sont pleins. Venez tourner la roue !", "Бесплатные вращения накопились. Крутите колесо!")

# the debug panel (debug start-ups only)
tr("DebugTitle", "调试面板", "Debug panel", "Panneau de débogage", "Панель отладки")
tr("DebugCar", "最高车辆", "Top car", "Meilleure voiture", "Лучшая машина")
tr("DebugLevel", "玩家等级", "Player level", "Niveau du joueur", "Уровень игрока")
tr("DebugStage", "关卡", "Stage", "Étape", "Этап")
tr("DebugCoin", "金币", "Coins", "Pièces", "Монеты")
tr("DebugDiamond", "钻石", "Diamonds", "Diamants", "Алмазы")
tr("DebugCarNum", "车辆数量", "Car count", "Nombre de voitures", "Число машин")
tr("DebugAdCoin", "广告币", "Ad coins", "Jetons pub", "Рекламные монеты")
tr("DebugMatchLevel", "对战关卡", "Match level", "Niveau de duel", "Уровень матча")
tr("DebugFieldHint", "不修改", "unchanged", "inchangé", "без изменений")
tr("DebugApply", "应用", "Apply", "Appliquer", "Применить")
tr("DebugSkipGuide", "跳过引导", "Skip tutorial", "Passer le tutoriel", "Пропустить обучение")
tr("DebugClearData", "清除数据", "Clear data", "Effacer", "Стереть данные")
tr("DebugWebView", "网页活动", "Web activity", "Activité web", "Веб-акция")
tr("DebugTrashGuide", "重置垃圾桶引导", "Reset bin hint", "Revoir l'aide poubelle", "Сбросить подсказку")
tr("DebugClearAsk", "清除全部数据并退出？", "Clear all data and quit?", "Tout effacer et quitter ?",
   "Стереть все данные и выйти?")


# --------------------------------------------------------------------------
# car table

CAR_NAMES = [
    ("Rookie", "新手", "Débutant", "Новичок"), ("Scout", "侦察兵", "Éclaireur", "Разведчик"),
    ("Sparrow", "麻雀", "Moineau", "Воробей"), ("Beetle", "甲壳虫", "Scarabée", "Жук"),
    ("Hornet", "黄蜂", "Frelon", "Шершень"), ("Fox", "狐狸", "Renard", "Лис"),
    ("Bulldog", "斗牛犬", "Bouledogue", "Бульдог"), ("Comet", "彗星", "Comète", "Комета"),
    ("Falcon", "猎鹰", "Faucon", "Сокол"), ("Mustang", "野马", "Mustang", "Мустанг"),
    ("Viper", "蝰蛇", "Vipère", "Гадюка"), ("Cobra", "眼镜蛇", "Cobra", "Кобра"),
    ("Lynx", "猞猁", "Lynx", "Рысь"), ("Panther", "黑豹", "Panthère", "Пантера"),
    ("Thunder", "雷霆", "Tonnerre", "Гром"), ("Storm", "风暴", "Tempête", "Буря"),
    ("Blizzard", "暴风雪", "Blizzard", "Метель"), ("Tornado", "龙卷风", "Tornade", "Торнадо"),
    ("Meteor", "流星", "Météore", "Метеор"), ("Phantom", "幻影", "Fantôme", "Фантом"),
    ("Shadow", "暗影", "Ombre", "Тень"), ("Raptor", "迅猛龙", "Raptor", "Раптор"),
    ("Titan", "泰坦", "Titan", "Титан"), ("Griffin", "狮鹫", "Griffon", "Грифон"),
    ("Wyvern", "飞龙", "Vouivre", "Виверна"), ("Kraken", "海妖", "Kraken", "Кракен"),
    ("Hydra", "九头蛇", "Hydre", "Гидра"), ("Chimera", "奇美拉", "Chimère", "Химера"),
    ("Pegasus", "天马", "Pégase", "Пегас"), ("Phoenix", "凤凰", "Phénix", "Феникс"),
    ("Dragon", "巨龙", "Dragon", "Дракон"), ("Nebula", "星云", "Nébuleuse", "Туманность"),
    ("Quasar", "类星体", "Quasar", "Квазар"), ("Pulsar", "脉冲星", "Pulsar", "Пульсар"),
    ("Nova", "新星", "Nova", "Новая"), ("Supernova", "超新星", "Supernova", "Сверхновая"),
    ("Eclipse", "日食", "Éclipse", "Затмение"), ("Zenith", "天顶", "Zénith", "Зенит"),
    ("Infinity", "无限", "Infini", "Бесконечность"), ("Legend", "传奇", "Légende", "Легенда"),
]
assert len(CAR_NAMES) == CAR_COUNT
for en, zh, fr, ru in CAR_NAMES:
    tr(en, zh, en, fr, ru)

# handling ratings: shown as the argument of "CarOperate"; language-neutral
STARS = ["★☆☆☆☆", "★★☆☆☆", "★★★☆☆", "★★★★☆", "★★★★★"]
for s in STARS:
    tr(s, s, s, s, s)


def ops(n):  # coins per second of one car
    return sig(Decimal(2) * Decimal("2.2") ** (n - 1), 3)


def interval_ms(n):
    return 2000 + 500 * ((n - 1) // 10)


def buy_gold(n):
    return sig(Decimal(100) * Decimal("2.7") ** (n - 1), 3)


def gold_level(top):  # highest car bought with coins while `top` is the top car
    return max(1, top - 2)


def diamond_level(top):
    return max(gold_level(top), top - 1)


def control(n):  # seconds per radian of drift turn: better cars turn tighter
    return round(0.26 - 0.10 * (n - 1) / (CAR_COUNT - 1), 4)


def add_speed(n):
    return round(3 + 2 * (n - 1) / (CAR_COUNT - 1), 2)


def merge_exp(n):
    return max(1, int(round(3 * 1.3 ** (n - 2))))


car_rows = []
for n in range(1, CAR_COUNT + 1):
    en = CAR_NAMES[n - 1][0]
    o = ops(n)
    iv = interval_ms(n)
    og = o * Decimal(iv) / Decimal(1000)
    price = buy_gold(n)
    add_gold = "1.15" if n <= 10 else ("1.13" if n <= 25 else "1.12")
    speed = round(20 + 0.3 * (n - 1), 1)
    car_rows.append([
        n, en, en, n, control(n),
        round(0.30 - 0.12 * (n - 1) / (CAR_COUNT - 1), 3),  # turnFwdDuration
        1.2, 0.4, n, "car_%02d" % n, 1,
        og, iv, o, price,
        gold_level(n), price, add_gold,
        1 + n // 4, 5 + n // 2,
        diamond_level(n), 5 * n + 5, 1 + n // 4,
        sig(price * Decimal("0.3"), 3),
        speed, round(speed * 0.9, 2), 0.9, round(1.0 + 0.02 * (n - 1), 2), 0.5,
        (n - 2) if n >= 3 else -1,
        1.5, 1, STARS[min(4, (n - 1) // 8)],
        merge_exp(n), 1, 1,
        int(round(800 - 400 * (n - 1) / (CAR_COUNT - 1))),
        add_speed(n),
    ])
write_table("car", ["id", "neme", "displayname", "level", "control", "turnFwdDuration", "turnFwdAngleRate",
                    "turnTiltAngle", "icon", "model", "loadScene", "output_gold", "gold_interval",
                    "output_gold_second", "gold", "unlock_buy_gold_level", "buy_gold", "add_gold", "diamond",
                    "share_diamond", "unlock_buy_diamond_level", "buy_diamond", "add_diamond", "sell_gold", "speed",
                    "driftSpeed", "driftSpeed_percentage", "mass", "driftTime", "bonusCar_level", "FlyTime",
                    "FlyScale", "desccontrol", "merge_exp", "uiScale", "mapScale", "acc_speed", "add_speed"],
            car_rows)

# --------------------------------------------------------------------------
# player levels


def slots(level, fast):
    table = [4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 10, 11, 11, 11, 12]
    if fast:
        table = [4, 5, 6, 7, 8, 9, 9, 10, 10, 11, 11, 12]
    return table[level - 1] if level <= len(table) else 12


def user_levels(fast):
    rows = []
    for lv in range(1, PLAYER_LEVELS + 1):
        if lv == PLAYER_LEVELS:
            exp = 0
        else:
            e = 20 * 1.35 ** (lv - 1) * (0.8 if fast else 1.0)
            exp = int(sig(Decimal(e), 2))
        coins = sig(ops(lv) * (900 if fast else 600), 2)
        diamonds = 5 + lv // 2 + (2 if fast else 0)
        rows.append([lv, exp, slots(lv, fast), coins, diamonds])
    return rows


UL_HEADER = ["user_level", "level_up_exp", "max_plane", "level_up_reward", "reward_diamond"]
write_table("UserLevelData", UL_HEADER, user_levels(False))
write_table("UserLevelData2", UL_HEADER, user_levels(True))

# --------------------------------------------------------------------------
# economy tables


def weighted_pairs(cands):
    """Up to six (level, weight) pairs; repeated levels are merged, the rest padded with -1."""
    merged = []
    for lvl, w in cands:
        for p in merged:
            if p[0] == lvl:
                p[1] += w
                break
        else:
            merged.append([lvl, w])
    merged = merged[:6]
    levels = [p[0] for p in merged] + [-1] * (6 - len(merged))
    weights = [p[1] for p in merged] + [-1] * (6 - len(merged))
    return levels, weights


DROP_HEADER = ["id"] + ["random_level_%d" % i for i in range(6)] + ["random_weight_%d" % i for i in range(6)]
free_rows, ad_rows = [], []
for top in range(1, CAR_COUNT + 1):
    l, w = weighted_pairs([(max(1, top - 4), 50), (max(1, top - 3), 35), (max(1, top - 2), 15)])
    free_rows.append([top] + l + w)
    l, w = weighted_pairs([(max(1, top - 3), 40), (max(1, top - 2), 40), (max(1, top - 1), 20)])
    ad_rows.append([top] + l + w)
write_table("FreeCars", DROP_HEADER, free_rows)
write_table("ADCars", DROP_HEADER, ad_rows)

write_table("FreeCarsLevelUp", ["minus_level", "freelevelup_chance", "plus_level"],
            [[0, 1500, 1], [1, 2000, 2], [2, 2500, 2], [3, 3000, 3], [4, 3500, 3], [5, 4000, 4]])

write_table("stagefreecar", ["id", "random_level_01", "num"],
            [[top, max(1, top - 2), 2] for top in range(1, CAR_COUNT + 1)])

write_table("offlinereward", ["min_time", "max_time", "revenue_multiple"],
            [[0, 60, 0.5], [60, 180, 0.4], [180, 480, 0.3], [480, 720, 0.2]])

tr("EarnCard", "收益卡 Lv.{0}", "Earnings Card Lv.{0}", "Carte de gains niv.{0}", "Карта дохода ур.{0}")
tr("EarnCardDesc", "所有车辆收益提高{0}%", "All cars earn {0}% more", "Toutes les voitures gagnent {0} % de plus",
   "Все машины зарабатывают на {0}% больше")
tr("DiscountCard", "折扣卡 Lv.{0}", "Discount Card Lv.{0}", "Carte de remise niv.{0}", "Карта скидки ур.{0}")
tr("DiscountCardDesc", "购买车辆便宜{0}%", "Cars cost {0}% less", "Les voitures coûtent {0} % de moins",
   "Машины дешевле на {0}%")
item_rows = []
earn_values, discount_values = [5, 10, 15, 20, 30, 50], [5, 10, 15, 20, 25, 30]
for i, v in enumerate(earn_values):
    item_rows.append([i + 1, "EarnCard", i + 1, "EarnCardDesc", 1, v, sig(Decimal(10) ** (4 + 2 * i) * 5, 2),
                      "card_earn"])
for i, v in enumerate(discount_values):
    item_rows.append([len(earn_values) + i + 1, "DiscountCard", i + 1, "DiscountCardDesc", 2, v,
                      sig(Decimal(10) ** (4 + 2 * i) * 3, 2), "card_discount"])
write_table("item", ["id", "name", "level", "desc", "type", "value", "price", "icon"], item_rows)

boosts = [(1, 2, 20), (2, 8, 60), (3, 24, 150)]
boost_rows = []
for bid, hours, price in boosts:
    tr("TimeWarp%dh" % hours, "时光机 %d小时" % hours, "Time Warp %dh" % hours, "Distorsion %d h" % hours,
       "Машина времени %d ч" % hours)
    tr("TimeWarp%dhDesc" % hours, "立即获得%d小时的车库收益" % hours,
       "Get %d hours of garage earnings at once" % hours,
       "Obtenez %d heures de gains du garage tout de suite" % hours,
       "Сразу получите доход гаража за %d ч" % hours)
    boost_rows.append([bid, hours, price, "TimeWarp%dh" % hours, "TimeWarp%dhDesc" % hours, "timewarp_%d" % bid])
write_table("BoostPrice", ["boost_id", "time_hour", "diamond_price", "text_name", "text_desc", "icon"], boost_rows)

tr("FreeBonusMoney60", "60秒内收益变为五倍", "Five-fold earnings for 60 seconds", "Gains quintuplés pendant 60 secondes",
   "Пятикратный доход на 60 секунд")
tr("FreeBonusMoney120", "120秒内收益变为五倍", "Five-fold earnings for 120 seconds",
   "Gains quintuplés pendant 120 secondes", "Пятикратный доход на 120 секунд")
tr("FreeBonusCars", "免费获得四辆车", "Four free cars", "Quatre voitures gratuites", "Четыре бесплатные машины")
tr("FreeBonusHintMoney", "五倍收益已开启", "Five-fold earnings are on", "Gains quintuplés activés",
   "Пятикратный доход включён")
tr("FreeBonusHintCars", "四辆车已送到车库", "Four cars are on their way to the garage",
   "Quatre voitures arrivent au garage", "Четыре машины едут в гараж")
write_table("FreeBonus", ["ID", "type", "time", "weight", "rate", "desc", "hintImage", "hintText"], [
    [1, 1, 60, 40, 5, "FreeBonusMoney60", "money", "FreeBonusHintMoney"],
    [2, 1, 120, 20, 5, "FreeBonusMoney120", "money", "FreeBonusHintMoney"],
    [3, 2, 0, 40, 4, "FreeBonusCars", "free1", "FreeBonusHintCars"],
])

# prize wheel sectors and the prizes they pay (hint row p-1 pays sector p; the
# luxury box shows the second hint row, four free cars)
prizes = [  # (hint type, num, weight, icon, prize key, hint key, texts of prize, texts of hint)
    (1, 2, 25, "spin_coin", "PrizeCoins", "HintCoins",
     ("2小时收益", "2h of earnings", "2 h de gains", "Доход за 2 ч"),
     ("获得2小时的车库收益", "You got 2 hours of garage earnings", "Vous obtenez 2 heures de gains du garage",
      "Вы получили доход гаража за 2 часа")),
    (2, 4, 20, "free1", "PrizeCars", "HintCars",
     ("四辆车", "4 cars", "4 voitures", "4 машины"),
     ("四辆免费车已送往车库", "Four free cars are on their way", "Quatre voitures gratuites arrivent",
      "Четыре бесплатные машины уже в пути")),
    (3, 120, 20, "spin_speed", "PrizeSpeedUp", "HintSpeedUp",
     ("双倍生产", "x2 production", "Production x2", "Производство x2"),
     ("获得120秒双倍生产", "Double production for 120 seconds", "Production double pendant 120 secondes",
      "Двойное производство на 120 секунд")),
    (4, 60, 15, "money", "PrizeMoney5", "HintMoney5",
     ("五倍收益", "x5 earnings", "Gains x5", "Доход x5"),
     ("获得60秒五倍收益", "Five-fold earnings for 60 seconds", "Gains quintuplés pendant 60 secondes",
      "Пятикратный доход на 60 секунд")),
    (5, 10, 15, "diamond", "PrizeDiamonds10", "HintDiamonds10",
     ("10钻石", "10 diamonds", "10 diamants", "10 алмазов"),
     ("获得10颗钻石", "You got 10 diamonds", "Vous obtenez 10 diamants", "Вы получили 10 алмазов")),
    (5, 50, 5, "diamond_big", "PrizeDiamonds50", "HintDiamonds50",
     ("50钻石", "50 diamonds", "50 diamants", "50 алмазов"),
     ("获得50颗钻石", "You got 50 diamonds", "Vous obtenez 50 diamants", "Вы получили 50 алмазов")),
]
prize_rows, hint_rows = [], []
for i, (t, n, w, icon, pk, hk, pt, ht) in enumerate(prizes):
    tr(pk, *pt)
    tr(hk, *ht)
    prize_rows.append([i + 1, t, n, w, icon, pk])
    hint_rows.append([i + 1, t, n, icon, hk])
write_table("prize", ["id", "type", "num", "weight", "icon", "text"], prize_rows)
write_table("hint", ["id", "type", "num", "icon", "text"], hint_rows)

write_table("daysLogin", ["day", "type", "reward", "multiple_reward", "extra_reward"], [
    [1, 2, 10, 20, 0], [2, 1, 20000, 40000, 0], [3, 2, 20, 40, 0], [4, 1, 100000, 200000, 0],
    [5, 2, 30, 60, 0], [6, 1, 500000, 1000000, 0], [7, 2, 50, 100, 0],
])

# --------------------------------------------------------------------------
# tasks and achievements

tr("TaskMerge", "合成达人", "Merge Master", "Maître de la fusion", "Мастер слияния")
tr("TaskMergeDesc", "合成车辆{0}次", "Merge cars {0} times", "Fusionnez des voitures {0} fois", "Объедините машины {0} раз")
tr("TaskVideo", "观影时间", "Movie Time", "Séance vidéo", "Время видео")
tr("TaskVideoDesc", "观看{0}次视频", "Watch {0} videos", "Regardez {0} vidéos", "Посмотрите {0} видео")
tr("AchCar", "收藏家", "Collector", "Collectionneur", "Коллекционер")
tr("AchCarDesc", "获得{0}辆{1}级车", "Get {0} car(s) of level {1}", "Obtenez {0} voiture(s) de niveau {1}",
   "Получите машин уровня {1}: {0}")
mission_rows = []
tid = 1
for target, diamonds in [(10, 5), (30, 10), (60, 20)]:
    mission_rows.append([tid, 100 + tid, 1, 1, 1, "TaskMerge", "TaskMergeDesc", 1, "0|%d" % target, "2|%d" % diamonds,
                         "task_merge", "Merge Master", "Merge cars {0} times"])
    tid += 1
for target, diamonds in [(1, 5), (3, 10), (5, 20)]:
    mission_rows.append([tid, 100 + tid, 1, 2, 1, "TaskVideo", "TaskVideoDesc", 3, "0|%d" % target, "2|%d" % diamonds,
                         "task_video", "Movie Time", "Watch {0} videos"])
    tid += 1
for level in [5, 10, 15, 20, 25, 30, 35, 40]:
    mission_rows.append([tid, 100 + tid, 2, 3, 2, "AchCar", "AchCarDesc", 1, "%d|1" % level,
                         "2|%d" % (10 + 3 * level), "task_car", "Collector", "Get {0} car(s) of level {1}"])
    tid += 1
write_table("missions", ["ID", "task_id", "task_type", "task_subtype", "task_logic", "task_name", "task_desc",
                         "accept_level", "complete_condition", "comm_award", "mission_icon", "task_name_eng",
                         "task_desc_eng"], mission_rows)

# --------------------------------------------------------------------------
# car models: at most one model per unlock condition 1..7, two video models

tr("OpenDescSignIn", "累计签到{0}天解锁", "Sign in on {0} days to unlock", "Connectez-vous {0} jours pour débloquer",
   "Отметьтесь {0} дней, чтобы открыть")
tr("OpenDescCar", "获得{0}级车解锁", "Get a level {0} car to unlock", "Obtenez une voiture de niveau {0} pour débloquer",
   "Получите машину уровня {0}, чтобы открыть")
tr("OpenDescStage", "到达第{0}关解锁", "Reach stage {0} to unlock", "Atteignez l'étape {0} pour débloquer",
   "Дойдите до этапа {0}, чтобы открыть")
tr("OpenDescMatch", "对战到达第{0}关解锁", "Reach match level {0} to unlock",
   "Atteignez le niveau de duel {0} pour débloquer", "Дойдите до уровня соревнований {0}, чтобы открыть")
tr("OpenDescEndless", "无尽模式跑到{0}米解锁", "Drive {0} m in endless mode to unlock",
   "Roulez {0} m en mode sans fin pour débloquer", "Проедьте {0} м в бесконечном режиме, чтобы открыть")
tr("OpenDescPlayerLv", "玩家等级达到{0}级解锁", "Reach player level {0} to unlock",
   "Atteignez le niveau de joueur {0} pour débloquer", "Достигните уровня игрока {0}, чтобы открыть")
tr("OpenDescCards", "收集卡牌 {0}/{1}", "Collect cards {0}/{1}", "Collectez des cartes {0}/{1}", "Соберите карты {0}/{1}")
tr("OpenDescVideo", "观看视频 {0}/{1}", "Watch videos {0}/{1}", "Regardez des vidéos {0}/{1}", "Посмотрите видео {0}/{1}")
tr("AttOffline", "离线收益 +{0}%", "Offline earnings +{0}%", "Gains hors ligne +{0} %", "Доход офлайн +{0}%")
tr("AttOnline", "在线收益 +{0}%", "Online earnings +{0}%", "Gains en ligne +{0} %", "Доход онлайн +{0}%")
tr("AttEndless", "无尽模式金币 +{0}%", "Endless coins +{0}%", "Pièces du mode sans fin +{0} %",
   "Монеты бесконечного режима +{0}%")
tr("AttStage", "关卡钻石 +{0}%", "Stage diamonds +{0}%", "Diamants des étapes +{0} %", "Алмазы за этапы +{0}%")
tr("AttMatch", "对战奖励车辆 +{0}%", "Match reward cars +{0}%", "Voitures de duel +{0} %",
   "Машины за соревнования +{0}%")
ATT_KEYS = {1: "AttOffline", 2: "AttOnline", 3: "AttEndless", 4: "AttStage", 5: "AttMatch"}
models = [  # id, key, texts, condition, value, open key, [(att type, value)]
    (1, "ModelMechanic", ("机械师", "Mechanic", "Mécanicienne", "Механик"), 1, 3, "OpenDescSignIn", [(1, 10)]),
    (2, "ModelRacer", ("赛车手", "Racer", "Pilote", "Гонщица"), 2, 10, "OpenDescCar", [(2, 5)]),
    (3, "ModelNavigator", ("领航员", "Navigator", "Copilote", "Штурман"), 3, 10, "OpenDescStage", [(4, 20)]),
    (4, "ModelCaptain", ("队长", "Captain", "Capitaine", "Капитан"), 4, 5, "OpenDescMatch", [(5, 100)]),
    (5, "ModelRunner", ("长跑者", "Runner", "Coureuse", "Бегунья"), 5, 2000, "OpenDescEndless", [(3, 20)]),
    (6, "ModelEngineer", ("工程师", "Engineer", "Ingénieur", "Инженер"), 6, 8, "OpenDescPlayerLv", [(1, 10), (2, 5)]),
    (7, "ModelCollector", ("收藏家", "Collector", "Collectionneuse", "Коллекционер"), 7, 20, "OpenDescCards",
     [(3, 30)]),
    (8, "ModelStar", ("明星", "Star", "Vedette", "Звезда"), 8, 5, "OpenDescVideo", [(2, 10)]),
    (9, "ModelChampion", ("冠军", "Champion", "Championne", "Чемпион"), 8, 12, "OpenDescVideo", [(4, 30), (1, 20)]),
]
model_rows = []
for mid, key, texts, cond, value, okey, atts in models:
    tr(key, *texts)
    model_rows.append([mid, key, "assistant_%02d" % mid, "model_%02d" % mid, "model_%02d_shadow" % mid, cond, value,
                       okey, "|".join(str(a) for a, _ in atts), "|".join(str(v) for _, v in atts),
                       "|".join(ATT_KEYS[a] for a, _ in atts), 2.5, 3.0, 2.0, 1.5, 1.8])
write_table("car_model", ["id", "modelName", "model", "icon", "iconShadow", "openCondition", "openValue", "openDesc",
                          "attType", "attValue", "attDesc", "animationTime01", "animationTime02", "animationTime03",
                          "hudong", "hudong2"], model_rows)

# --------------------------------------------------------------------------
# sounds and effects (the loading page counts exactly 10 and 27 rows)

write_table("sound", ["Type", "Name", "Debug"], [
    [1, "BuyCar", "car bought"], [2, "Car01", "engine loop in races"], [4, "Drift01", "drift"],
    [5, "Lose01", "race lost"], [6, "Merge", "merge and box opening"], [7, "Start01", "countdown beep"],
    [8, "umenucl01", "button click"], [9, "Victory01", "race won"], [10, "GetAward", "prize wheel prize"],
    [11, "level_up", "player level up"],
])

EFFECTS = [
    ("jinbi_eat", "coin collected"), ("zuanshi_eat", "diamond collected"), ("kapai_eat", "card collected"),
    ("TX_ZhongDian_1", "finish line burst"), ("TX_ZhongDian_2", "finish line confetti"),
    ("car_compose", "merge flash"), ("car_get", "new car in the garage"), ("car_weiqi", "garage exhaust"),
    ("car_weiqi_1", "race exhaust"), ("car_drop", "sold on the trash"), ("TX_TuoWei_1", "drift smoke"),
    ("light_night", "headlight"), ("typeBox_1", "shop box"), ("typeBox_2", "video box"),
    ("typeBox_3", "free drop box"), ("typeBox_4", "luxury box"), ("typeBox_5", "race reward box"),
    ("MoneyEffect_gold", "coins arrive"), ("MoneyEffect_diamond", "diamonds arrive"),
    ("car_light_start", "headlights on"), ("car_light_loop", "headlights glow"), ("car_light_end", "headlights off"),
    ("car_light_back_start", "rear lights on"), ("car_light_back_loop", "rear lights glow"),
    ("car_light_back_end", "rear lights off"), ("car_levelup", "car upgraded"), ("money_rain", "five-fold earnings"),
]
assert len(EFFECTS) == 27 and len({e[0] for e in EFFECTS}) == 27
write_table("Effect", ["id", "Name", "Debug"], [[i + 1, n, d] for i, (n, d) in enumerate(EFFECTS)])

# --------------------------------------------------------------------------
# track tables

# road pieces: id 0 is "no piece"; id 1 the plain forward piece
GRIDRES = [(0, "undefined"), (1, "lu01")]
for k in range(2, 8):
    GRIDRES.append((len(GRIDRES), "lu%02d" % k))
    GRIDRES.append((len(GRIDRES), "lu%02d_r" % k))
write_table("gridres", ["id", "name", "length", "width"], [[i, n, 12, 12] for i, n in GRIDRES])
RES = {n: i for i, n in GRIDRES}

write_table("RoadModel", ["id", "desc", "name", "type"], [[1, "forward road", "lu01", 1], [2, "right road", "lu02_r", 2]])

F, R = 0, 1
ALIGN_L, ALIGN_R = 0, 1
# grid id: (piece, dir, align, length, width)
GRIDS = {
    1: ("lu01", F, ALIGN_L, 48, 14), 2: ("lu01", F, ALIGN_L, 36, 12), 3: ("lu01", F, ALIGN_L, 24, 12),
    4: ("lu02", F, ALIGN_L, 36, 14), 5: ("lu03", F, ALIGN_R, 30, 12), 6: ("lu04", F, ALIGN_L, 48, 16),
    7: ("lu05", F, ALIGN_L, 24, 10), 8: ("lu06", F, ALIGN_R, 36, 10), 9: ("lu07", F, ALIGN_L, 60, 14),
    10: ("lu01", F, ALIGN_L, 30, 16),
    11: ("lu02_r", R, ALIGN_L, 36, 12), 12: ("lu03_r", R, ALIGN_L, 24, 12), 13: ("lu04_r", R, ALIGN_R, 48, 14),
    14: ("lu05_r", R, ALIGN_L, 30, 10), 15: ("lu06_r", R, ALIGN_R, 36, 16), 16: ("lu07_r", R, ALIGN_L, 60, 12),
    17: ("lu02_r", R, ALIGN_L, 24, 14),
}
write_table("grid", ["id", "resId", "dir", "align", "length", "width", "height", "liftHeight", "block"],
            [[g, RES[p], d, a, l, w, 0, 0, 0] for g, (p, d, a, l, w) in sorted(GRIDS.items())])

# pickups; rows 7, 9 and 15 are the coin clusters that replace coin rows on an
# endless revive, placed where any group's first grid has road
SCENEOBJ = [  # id, template, dis, type, param, pos, angle, group
    (1, "CoinLineF", 1.5, 0, "-1", "-5|0.5|-16", "0|0|0", 2),
    (2, "CoinLineR", 1.5, 0, "-1", "-16|0.5|-5", "0|90|0", 10),
    (3, "DiamondF", 1.5, 1, "1", "-5|0.8|-20", "0|0|0", 4),
    (4, "DiamondR", 1.5, 1, "1", "-20|0.8|-5", "0|90|0", 12),
    (5, "CardF", 1.5, 3, "1", "-5|0.8|-12", "0|0|0", 17),
    (6, "CardR", 1.5, 3, "1", "-12|0.8|-5", "0|90|0", 18),
    (7, "CoinGroupS", 1.5, 0, "-1", "-5|0.5|-5", "0|0|0", 3),
    (8, "SpeedPadF", 2.0, 4, "5|0.3|1.5", "-5|0.05|-20", "0|0|0", 6),
    (9, "CoinGroupM", 1.5, 0, "-1", "-5|0.5|-5", "0|0|0", 5),
    (10, "SpeedPadR", 2.0, 4, "5|0.3|1.5", "-20|0.05|-5", "0|90|0", 15),
    (11, "Style1TreeF", 0.0, 2, "1", "3|0|-12", "0|0|0", 2),
    (12, "Style1TreeR", 0.0, 2, "1", "-12|0|3", "0|90|0", 10),
    (13, "Style2RockF", 0.0, 2, "2", "3|0|-18", "0|0|0", 2),
    (14, "Style2RockR", 0.0, 2, "2", "-18|0|3", "0|90|0", 10),
    (15, "CoinGroupL", 1.5, 0, "-1", "-5|0.5|-5", "0|0|0", 8),
    (16, "Style3LampF", 0.0, 2, "3", "3|0|-8", "0|0|0", 2),
    (17, "Style3LampR", 0.0, 2, "3", "-8|0|3", "0|90|0", 10),
    (18, "SlowPadF", 2.0, 4, "-4|0.3|1", "-5|0.05|-22", "0|0|0", 7),
    (19, "SlowPadR", 2.0, 4, "-4|0.3|1", "-22|0.05|-5", "0|90|0", 13),
]
write_table("sceneobj", ["ID", "Name", "Dis", "EventType", "EventParam", "RelativePos", "RelativeAngle", "GridGroupID"],
            [list(r) for r in SCENEOBJ])

STYLE_F, STYLE_R = "11,13,16", "12,14,17"
# group id: (desc, grid ids, pickups); 1-9 and 17 start with a Forward grid,
# 10-16 and 18 with a Right grid; 17 and 18 are the card groups of the endless
# off-group window
GROUPS = {
    1: ("start straight", [1], "1," + STYLE_F),
    2: ("forward", [2], "1," + STYLE_F),
    3: ("forward narrowing", [3, 7], "7," + STYLE_F),
    4: ("forward wide", [4], "3,1," + STYLE_F),
    5: ("forward shift right", [5, 3], "9," + STYLE_F),
    6: ("forward long with pad", [9], "8,1," + STYLE_F),
    7: ("forward narrow", [8], "18,7," + STYLE_F),
    8: ("forward wide double", [10, 2], "15," + STYLE_F),
    9: ("match start", [6], "1," + STYLE_F),
    10: ("right", [11], "2," + STYLE_R),
    11: ("right short", [12], "9," + STYLE_R),
    12: ("right wide", [13], "4,2," + STYLE_R),
    13: ("right narrow", [14, 12], "19,7," + STYLE_R),
    14: ("right wide with pad", [15], "10,2," + STYLE_R),
    15: ("right long", [16], "15," + STYLE_R),
    16: ("right double", [17, 11], "9," + STYLE_R),
    17: ("forward cards", [2], "5," + STYLE_F),
    18: ("right cards", [11], "6," + STYLE_R),
}
GROUP_BLOCKS = max(len(g[1]) for g in GROUPS.values())
write_table("gridgroup", ["id", "desc", "showInEditor"] + ["block%d" % i for i in range(1, GROUP_BLOCKS + 1)]
            + ["sceneObjID"],
            [[gid, d, 1] + blocks + [""] * (GROUP_BLOCKS - len(blocks)) + [objs]
             for gid, (d, blocks, objs) in sorted(GROUPS.items())])

SCENECOLORS = [  # sky RGB, ground RGB
    (135, 206, 235, 96, 160, 80), (120, 190, 240, 110, 170, 90), (250, 200, 150, 180, 150, 100),
    (255, 170, 120, 170, 120, 80), (100, 120, 200, 70, 90, 60), (40, 50, 90, 30, 40, 50),
    (200, 220, 230, 230, 235, 240), (180, 200, 210, 210, 215, 225), (160, 210, 200, 120, 180, 140),
    (240, 230, 180, 220, 200, 140), (150, 150, 170, 100, 100, 110), (110, 200, 250, 60, 140, 70),
    (255, 210, 170, 200, 160, 110), (90, 110, 150, 60, 70, 80), (30, 30, 60, 20, 25, 40),
    (170, 230, 255, 140, 200, 120), (220, 180, 220, 160, 130, 170), (200, 160, 120, 150, 110, 70),
    (130, 180, 130, 80, 130, 70), (180, 220, 255, 150, 190, 220),
]
assert len(SCENECOLORS) == 20
write_table("scenecolor", ["id", "texture", "R", "G", "B", "groundR", "groundG", "groundB"],
            [[i + 1, "road_%02d" % (i + 1)] + list(c) for i, c in enumerate(SCENECOLORS)])

WEATHERS = [  # id, desc, light, intensity, colour, fog colour, fog start, fog end, ambient
    (0, "garage", "GarageLight", 1.2, "", "-1", 45, 100, "0.6,0.6,0.6"),
    (1, "day", "DayLight", 1.4, "undefined", "0", 60, 160, "0.7,0.7,0.7"),
    (2, "clear", "DayLight", 1.5, "undefined", "-1", 60, 160, "0.75,0.75,0.75"),
    (3, "dusk", "DuskLight", 0.9, "undefined", "#FFB07A", 45, 130, "0.6,0.5,0.45"),
    (4, "night", "NightLight", 0.4, "#1A2040", "#1A2040", 30, 110, "0.25,0.25,0.35"),
    (5, "fog", "DayLight", 1.0, "undefined", "#C8D0D8", 20, 80, "0.6,0.6,0.65"),
    (6, "overcast", "DuskLight", 0.8, "undefined", "0", 40, 120, "0.5,0.5,0.55"),
]
write_table("weather", ["id", "Desc", "camera", "light", "intensity", "color", "FogColor", "FogStart", "FogEnd",
                        "control", "turnFwdDuration", "ambientLightColor"],
            [[i, d, "MainCamera", l, inten, c, fc, fs, fe, 1, 0.2, amb]
             for i, d, l, inten, c, fc, fs, fe, amb in WEATHERS])

LEFT_EASY, LEFT_HARD = [2, 4, 6, 8], [3, 5, 7]
RIGHT_EASY, RIGHT_HARD = [10, 12, 14, 15, 16], [11, 13]


def level_groups(rng, count, first, hard_share):
    out = [first]
    for i in range(1, count):
        right = (i % 2 == 1)
        easy, hard = (RIGHT_EASY, RIGHT_HARD) if right else (LEFT_EASY, LEFT_HARD)
        pool = hard if rng.random() < hard_share else easy
        out.append(rng.choice(pool))
    return out


def weather_for(level):
    return [1, 2, 1, 3, 1, 6, 2, 5, 1, 4][(level - 1) % 10]


rng = random.Random(4101)
stage_rows, stage_blocks = [], []
for lv in range(1, STAGE_LEVELS + 1):
    count = 3 + (lv - 1) // 2
    blocks = level_groups(rng, count, 1, min(0.6, 0.02 * lv))
    stage_blocks.append(blocks)
    speed = round((16 + 12 * (lv - 1) / (STAGE_LEVELS - 1)) * 2) / 2
    stage_rows.append((lv, 100 * lv, 3 + lv // 3, 1, (lv - 1) % 20 + 1, speed, blocks, weather_for(lv),
                       (lv - 1) % STYLE_COUNT + 1, "1,1"))
rng = random.Random(4131)
match_rows = []
for lv in range(1, MATCH_LEVELS + 1):
    count = 5 + (lv - 1) // 2
    blocks = level_groups(rng, count, 9, min(0.6, 0.03 * lv))
    speed = round((18 + 10 * (lv - 1) / (MATCH_LEVELS - 1)) * 2) / 2
    pct = "1,1" if lv <= 5 else ("1.1,0.9" if lv <= 12 else "1.2,0.8")
    match_rows.append((lv, 200 * lv, 5 + lv // 4, 1, (lv + 9) % 20 + 1, speed, blocks, weather_for(lv + 3),
                       (lv - 1) % STYLE_COUNT + 1, pct))


def write_levels(name, rows):
    width = max(len(r[6]) for r in rows)
    header = ["ID", "reward", "diamonds", "carreward", "sceneColor", "speedmax"] + \
             ["block%d" % i for i in range(1, width + 1)] + ["weather", "style", "AISpeedAddPercent"]
    out = []
    for lv, reward, dia, car, sc, speed, blocks, weather, style, pct in rows:
        out.append([lv, reward, dia, car, sc, speed] + blocks + [""] * (width - len(blocks)) + [weather, style, pct])
    write_table(name, header, out)


write_levels("road", stage_rows)
write_levels("match_road", match_rows)

REGIONS = [  # id, range, left candidates, right candidates, speed, weather, scene colour
    (1, 300, "1,10;2,10;4,10;6,10", "10,10;12,10;14,10", 18, 1, 1),
    (2, 400, "2,10;4,10;8,10;17,5", "10,10;12,10;15,10;16,10;18,5", 20, 2, 12),
    (3, 500, "2-4,10;5,10;8,10;17,5", "10-12,10;14,10;16,10;18,5", 22, 3, 4),
    (4, 600, "3-5,10;6-8,10;17,5", "11-13,10;15-16,10;18,5", 24, 6, 8),
    (5, 800, "3,10;5,10;7,10;17,5", "11,10;13,10;15,10;18,5", 26, 4, 15),
    (6, 1000, "2-8,20;17,5", "10-16,20;18,5", 28, 5, 7),
]
write_table("endless", ["id", "range", "groupLeft", "groupRight", "speed", "addSpeed", "weather", "sceneColor"],
            [[i, rg, gl, gr, sp, 0.5, w, sc] for i, rg, gl, gr, sp, w, sc in REGIONS])

# The AI cars' top speed is the player's plus Aispeed: a little below the player's, so a race
# driven well is won against cars that start beside and ahead of the player.
write_table("AICarlevel", ["ID", "RandomLevel", "Aispeed"], [
    [1, "-1,30;0,50;1,20", -2.5], [2, "0,50;1,30;2,20", -1.5], [3, "-2,20;-1,40;0,40", -3], [4, "0,60;1,40", -2],
    [5, "1,50;2,50", -1],
])

# --------------------------------------------------------------------------
# named settings; the first row has an empty value so that a key the table
# lacks reads as empty text (0 for the number getters) instead of another
# setting's value. The four ad slot ids are settings of the build, not data.

CONF = [
    ("open_member_level", ""),
    ("open_timeItem_level", 5), ("open_spin_level", 3), ("open_airDrop_level", 4),
    ("end_video_num", 3), ("end_video_car_num", 4),
    ("money_move_interval_time", 0.05), ("money_move_time", 0.5), ("money_delay_time", 0.6),
    ("trash_delay_time", 0.2), ("trash_scale_time", 0.2), ("daibi_recycle", 5), ("sceneobj_CoinParam", 3),
    ("max_speed", 28), ("min_speed", 18), ("speed_increase", 1), ("speed_descend", 1.5), ("trends_scope", "5,30"),
    ("endlessNums", 3), ("endlessOpen", 3), ("endlessTichetPrice", 10), ("signNums", 7),
    ("drift_addSpeed_before_time", 300), ("drift_addSpeed_keep_time", 1000), ("drift_addSpeed_start_time", 200),
    ("WaitDieTime", 0.5), ("typeBox_4_ShowTime", 30), ("freeCarsTime", 30), ("typeBox_4_frequency", 5),
    ("can_revive_percentage", "1,10,30;11,20,40;21,30,50"), ("OffGroupIDList", "17,18"), ("MaxCardNum", 10),
    ("DoNotUseOffGroupIDDate", "1.1.00:00:00-12.31.23:59:59"), ("offline_time", 60),
    ("typeBox_4_unlock_car_level", 6), ("DailyCardNum", "10,20,30,50"),
    ("TTAdsRewardVideoIDAndroid", ""), ("TTAdsFullScreenVideoIDAndroid", ""),
    ("TTAdsRewardVideoIDIOS", ""), ("TTAdsFullScreenVideoIDIOS", ""),
    ("OpenDriftAddSpeedMode", "1,2,3"), ("cfg_EndlessStartReiviveLength", 300),
    ("RoleLevelMax", PLAYER_LEVELS), ("RoadMax", STAGE_LEVELS), ("matchRoadMax", MATCH_LEVELS),
    ("ShowVipCellLevel", 99), ("SPIN_MaxIntervalTimes", 1800), ("SPIN_RECOVER_TIME", 1800), ("SPIN_MaxTimes", 3),
    ("MaxCarLevel", CAR_COUNT), ("SpeedUpTime", 120), ("FreeUpGradeGunTime", 300), ("ShowFreeFounsTime", 30),
    ("FreeBonusTime", 180), ("FreeGetCarTime", 600), ("Resurgence_Start_Level", 3), ("matchOpen", 5),
    ("TrashGuideOpenLevel", 3), ("TrashGuideShowTime", 10), ("TrashGuideLoopNum", 3), ("TrashGuideCheckTime", 60),
    ("AIBuffSpeedPercent", 1), ("PlayerCarMassAdd", 0.5), ("MultiCarPos", 0), ("MultiCarNum", 0),
    ("MultiCarSelfPosIndex", 0), ("open_carModel_level", 6), ("Car_Model_video_time", 60), ("RewardDiamonds", 100),
    ("wheelsurfCost", 10), ("offlineCoinNums", 10), ("AICaDeltaDis", 3), ("AICarNum", "2,3,3"),
    ("EndlessMaxStyleNum", STYLE_COUNT),
]
assert len({k for k, _ in CONF}) == len(CONF)
write_table("conf", ["key", "value"], [[k, v] for k, v in CONF])

# --------------------------------------------------------------------------
# translation, written last so that every key added above is in it

order = ["TextMissing"] + [k for k in TEXTS if k != "TextMissing"]
write_table("translation", ["key", "Chinese", "English", "Français", "Russian"],
            [[k] + list(TEXTS[k]) for k in order])

print("wrote %d tables to %s" % (len(os.listdir(OUT)), OUT))
