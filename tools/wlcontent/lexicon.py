"""Word lists that steer the choice of passages and target words."""

# Function words and the archaic filler of the King James text: never target words.
STOP = set("""
a about above after again against all also am among amongst an and another any are art as at
away be became because been before being below beneath between betwixt both but by came can
canst cannot could couldest did didst do doeth does doest dost doth done down each either else
ere even ever every for forth from had hadst has hast hath have having he hence her here hers
herself him himself his hither how however i if in into is it its itself just lest let like lo
may me might mine more most much must my myself nay neither no nor not now o of off oh on once
one only or other others otherwise ought our ours ourselves out over own per same saith say
sayest says shall shalt she should shouldest so some such than that the thee their theirs them
themselves then thence there thereby therefore therein thereof thereon thereto these they thine
thing things this thither those thou though through thus thy thyself till to too toward towards
unto under until up upon us very verily was wast we were wert what whatsoever when whence
whensoever where whereas whereby wherefore wherein whereof whereon whether which while whilst
whither who whoever whole whom whomsoever whose whosoever why will wilt with within without
would wouldest ye yea yet you your yours yourselves behold spake aught naught nought ought
thereunto hereafter heretofore whereunto inasmuch moreover notwithstanding howbeit peradventure
mayest mightest shouldst wouldst couldst hadst wast hither yonder anon thee unto therewith
wherewith herewith thereupon whereupon insomuch forasmuch
""".split())

# Words that carry little on their own: allowed, but chosen only when nothing better is there.
WEAK = set("""
said came come cometh went go goeth gone make maketh made put set took take taken gave given
give saw see seen know knew known began called call bring brought get got many great day days
also say told tell spoken speak spake answered went ones among place side part men man saying
one two three four five six seven eight nine ten twelve first second third fourth fifth sixth
seventh herein hereby thereat whereat able cause caused making going according become became
become seeing knowing hardly none use used doing done coming taketh giveth cometh goeth
pass except seem nothing certain answering answered nigh near
""".split())

# Words fine in a passage but not as a word to trace on the board.
NOT_TARGETS = set("""
ass asses bastard bastards damned damnation pisseth
""".split())

# Passages and words a family game leaves out.
SENSITIVE = set("""
whore whores whoring whoredom whoredoms harlot harlots harlotry adultery adulteress adulterer
adulterers adulterous fornication fornicator fornicators naked nakedness concubine concubines
circumcised uncircumcised circumcise circumcision foreskin foreskins ravished lust lusts lusted
lusteth womb wombs breasts bosom menstruous dung excrement bowels piss pisseth stones eunuch
eunuchs sodomite sodomites incest amnon tamar onan
""".split())

# Capitalised words that are fine targets: names people know, and the words for God.
NAMES = set("""
God LORD Lord Jesus Christ Spirit Father Son Holy Israel Moses David Abraham Isaac Jacob Joseph
Noah Adam Eve Sarah Aaron Pharaoh Egypt Jerusalem Zion Samuel Saul Solomon Elijah Peter Paul
Mary John Judah Babylon Daniel Jonah Ruth Esther Job Joshua Gideon Samson Eden Sinai Jordan
Galilee Simon James Lazarus Martha Bethlehem Nazareth Isaiah Elisha Boaz Naomi Hannah Rachel
Rebekah Leah Abel Cain Goliath Jericho Canaan Gentiles Jews Messiah Emmanuel Immanuel Amen
Hosanna Alpha Omega Satan Sabbath Passover Pentecost Hebrews Ephraim Benjamin Levi Zacchaeus
Nicodemus Timothy Titus Barnabas Stephen Philip Andrew Thomas Matthew Mark Luke Herod Pilate
Caesar Rome Nineveh Lebanon Carmel Jesse Eli Nehemiah Ezra Mordecai Jeremiah Ezekiel Hosea
""".split())

# Themes that make a passage memorable and a word worth finding.
THEMES = set("""
love loved loveth light lights faith hope peace grace mercy mercies heart hearts joy shepherd
lamb king kingdom heaven heavens earth water waters bread wine life truth word words spirit soul
glory praise righteous righteousness salvation strength strong rock refuge fortress trust
trusted wisdom wise understanding kindness goodness gentle gentleness patience forgive forgiven
forgiveness comfort rest fear fruit tree seed star stars sun moon sea river rivers mountain
mountains hills garden world children child father mother brother friend friends holy blessed
bless blessing blessings rejoice sing song songs pray prayer praise thanks thankful give gift
gifts eternal everlasting promise hand hands eyes voice shine shining dawn morning night day
faithful rejoiceth delight delighted mighty power cross risen rise arise heal healed hear
good new path paths way lamp sheep flock green pastures still valley shadow cup table house
home gold silver precious crown sword shield wings eagle eagles dove lion bride temple
""".split())

# Passages about these read poorly on their own: genealogies, inventories, ritual detail.
DULL = set("""
begat begot cubits cubit shekels shekel sockets boards tenons curtains loops taches rings
threescore fourscore hundred thousand thousands twenty thirty forty fifty sixty seventy
eighty ninety leper leprosy plague unclean issue whoredom whoredoms concubine concubines
dung excrement foreskin foreskins uncircumcised stones bullock bullocks rams kidneys caul
fat inwards entrails lodged pitched encamped journeyed numbered families tribe tribes
border borders coast villages cities suburbs
""".split())

# Verse openings that lean on the verse before.
LEANING_STARTS = {"But", "Therefore", "Wherefore", "Then", "So", "Nevertheless", "Notwithstanding",
                  "Moreover", "Furthermore", "Likewise", "Also", "Which", "Who", "That", "Because",
                  "Or", "Nor"}
