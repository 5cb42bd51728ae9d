"""The peer calendars' names for the calendar's Sabbath readings, shared by
the checks of the full-screen program and of orv-date."""

# Our weekly reading names -> (pyluach's getparsha_string, hebcal's
# "Parashat ..." text). None stands for a Sabbath whose reading is the
# festival's.
READINGS = {
    "Bereshit": ("Bereishis", "Bereshit"),
    "Noah": ("Noach", "Noach"),
    "Lech L'cha": ("Lech Lecha", "Lech-Lecha"),
    "Vayera": ("Vayeira", "Vayera"),
    "Haye Sarah": ("Chayei Sarah", "Chayei Sara"),
    "Tol'doth": ("Toldos", "Toldot"),
    "Vayetze": ("Vayeitzei", "Vayetzei"),
    "Vayishlach": ("Vayishlach", "Vayishlach"),
    "Vayeshev": ("Vayeishev", "Vayeshev"),
    "Miketz": ("Mikeitz", "Miketz"),
    "Vayigash": ("Vayigash", "Vayigash"),
    "Vaychi": ("Vayechi", "Vayechi"),
    "Shemot": ("Shemos", "Shemot"),
    "Vaera": ("Va'eira", "Vaera"),
    "Bo": ("Bo", "Bo"),
    "Beshalach": ("Beshalach", "Beshalach"),
    "Yitro": ("Yisro", "Yitro"),
    "Mishpatim": ("Mishpatim", "Mishpatim"),
    "Terumah": ("Terumah", "Terumah"),
    "Tetzaveh": ("Tetzaveh", "Tetzaveh"),
    "Ki Tisa": ("Ki Sisa", "Ki Tisa"),
    "Vayakel": ("Vayakhel", "Vayakhel"),
    "Pekude": ("Pekudei", "Pekudei"),
    "Vayikra": ("Vayikra", "Vayikra"),
    "Tzav": ("Tzav", "Tzav"),
    "Shemini": ("Shemini", "Shmini"),
    "Tazria": ("Tazria", "Tazria"),
    "Metzora": ("Metzora", "Metzora"),
    "Achare Mot": ("Acharei Mos", "Achrei Mot"),
    "Kedoshim": ("Kedoshim", "Kedoshim"),
    "Emor": ("Emor", "Emor"),
    "Behar": ("Behar", "Behar"),
    "Bechukotai": ("Bechukosai", "Bechukotai"),
    "Bemidbar": ("Bamidbar", "Bamidbar"),
    "Naso": ("Nasso", "Nasso"),
    "Behalot'cha": ("Beha'aloscha", "Beha'alotcha"),
    "Shelach L'cha": ("Shelach", "Sh'lach"),
    "Korach": ("Korach", "Korach"),
    "Hukkat": ("Chukas", "Chukat"),
    "Balak": ("Balak", "Balak"),
    "Pinchas": ("Pinchas", "Pinchas"),
    "Mattot": ("Mattos", "Matot"),
    "Mase": ("Masei", "Masei"),
    "Devarim": ("Devarim", "Devarim"),
    "Vaetchanan": ("Va'eschanan", "Vaetchanan"),
    "Ekev": ("Eikev", "Eikev"),
    "Reeh": ("Re'eh", "Re'eh"),
    "Shof'tim": ("Shoftim", "Shoftim"),
    "Ki Tetze": ("Ki Seitzei", "Ki Teitzei"),
    "Ki Tavo": ("Ki Savo", "Ki Tavo"),
    "Nizavim": ("Nitzavim", "Nitzavim"),
    "Vayelech": ("Vayeilech", "Vayeilech"),
    "Haazinu": ("Haazinu", "Ha'Azinu"),
    "Vayakel-Pekude": ("Vayakhel, Pekudei", "Vayakhel-Pekudei"),
    "Tazria-Metzora": ("Tazria, Metzora", "Tazria-Metzora"),
    "Achare Mot-Kedoshim": ("Acharei Mos, Kedoshim", "Achrei Mot-Kedoshim"),
    "Behar-Bechukotai": ("Behar, Bechukosai", "Behar-Bechukotai"),
    "Hukkat-Balak": ("Chukas, Balak", "Chukat-Balak"),
    "Mattot-Mase": ("Mattos, Masei", "Matot-Masei"),
    "Nitzavim-Vayelech": ("Nitzavim, Vayeilech", "Nitzavim-Vayeilech"),
}

# The festival Sabbaths, on which the peers give no weekly reading: the
# full-screen program names them as its readings window does, orv-date by
# the festival's own name.
SCREEN_FESTIVAL_SABBATHS = ["Pesach", "Shavuot", "Rosh Hashana", "Yom Kipur", "Succot",
                            "Shemini Atz"]
DATE_FESTIVAL_SABBATHS = ["Pesach", "Shavuot", "Rosh Hashana", "Yom Kippur", "Sukkot",
                          "Shmini Atzeret"]

# The readings of the full-screen program (READINGS) and of orv-date
# (DATE_READINGS), each with its festival Sabbaths.
DATE_READINGS = dict(READINGS, **{name: (None, None) for name in DATE_FESTIVAL_SABBATHS})
READINGS.update({name: (None, None) for name in SCREEN_FESTIVAL_SABBATHS})
