"""Word lists that steer the choice of Spanish target words (Reina-Valera 1909)."""

# Function words, pronouns, auxiliaries and the old spellings of the 1909 text: never targets.
STOP = set("""
a á al ante bajo cabe con contra de del desde en entre hacia hasta para por según sin so sobre
tras el la lo los las un una unos unas y e ni o ó u pero mas más sino que qué quien quién quienes
cual cuál cuales cuyo cuya cuyos cuyas como cómo cuando cuándo donde dónde adonde cuanto cuánto
cuanta cuantos cuantas yo tú él ella ello nos vos os les le me te se mí ti sí nosotros nosotras
vosotros vosotras ellos ellas mi mis tu tus su sus nuestro nuestra nuestros nuestras vuestro
vuestra vuestros vuestras este esta esto estos estas ese esa eso esos esas aquel aquella aquello
aquellos aquellas es son era eran fue fué fueron ser sido siendo soy eres sea sean será serán
fuese fuera seré serás seremos seréis sería serían sois somos estoy estás estamos estáis esté
estés estén fuere fueren está están estaba estaban estar estuvo he ha has han había habían haber habrá hay
hubo hubiese hubiera pues porque aunque aun aún así tan tanto tanta tantos tantas muy ya no sí
también tampoco entonces luego después antes ahora aquí allí allá acá ahí todo toda todos todas
otro otra otros otras mismo misma mismos mismas cada algo alguno alguna algunos algunas ninguno
ninguna nada nadie cosa cosas vez veces hacia empero mientras donde conforme sobre ende dél della
dellos aqueste aquesta cuál he aquí oh ah ay amén tal tales cual dicho dicha
""".split())

# Words a family game leaves out as words to trace.
SENSITIVE = set("""
ramera rameras fornicación fornicario fornicarios adulterio adúltera adúltero adúlteros lujuria
desnudo desnuda desnudez concubina concubinas circuncidado circuncisión incircunciso prepucio
prepucios vientre pechos estiércol eunuco eunucos sodomita sodomitas asno asna asnos
""".split())

# Capitalised words that are fine targets: names people know and the words for God.
NAMES = set("""
Dios Jehová Señor Jesús Cristo Espíritu Padre Hijo Israel Moisés David Abraham Isaac Jacob
José Noé Adán Eva Sara Aarón Faraón Egipto Jerusalem Sión Samuel Saúl Salomón Elías Pedro Pablo
María Juan Judá Babilonia Daniel Jonás Rut Ester Job Josué Gedeón Sansón Edén Sinaí Jordán
Galilea Simón Jacobo Lázaro Marta Belén Nazaret Isaías Eliseo Booz Noemí Ana Raquel Rebeca Lea
Abel Caín Goliat Jericó Canaán Mesías Emmanuel Satanás Pascua Efraim Benjamín Leví Zaqueo
Verbo Nicodemo Timoteo Tito Bernabé Esteban Felipe Andrés Tomás Mateo Marcos Lucas Herodes Pilato
César Roma Nínive Líbano Carmelo Isaí Nehemías Esdras Mardoqueo Jeremías Ezequiel Oseas
""".split())

# Words people know from scripture: preferred as targets.
THEMES = set("""
luz amor pastor paz gracia fe esperanza vida verdad camino cielo cielos tierra agua aguas mar
reino gloria santo santos alma corazón misericordia justicia palabra espíritu salvación
perdón oración pan vino viña ovejas oveja cordero león monte río árbol fruto semilla sol luna
estrellas día noche fuego nube tinieblas gozo alegría fuerza poder rey reina siervo hermano
madre padre hijo hija hijos niño mano manos ojos bendición bendito rocío roca piedra templo
altar arca ley mandamiento pueblo nación naciones ángel ángeles trono corona oro plata
""".split())

# Words that carry little on their own: allowed, but chosen only when nothing better is there.
WEAK = set("""
dijo dice dijeron hizo hace hacer dar dio dado tomó tomar vino venir fué ir hombre hombres
cosa tierra día días grande gran mucho muchos parte lugar lado respondió llamó uno dos tres
cuatro cinco seis siete ocho nueve diez doce primero segundo tercero haré harás hará daré
darás dará tengo tiene tienen ver mucho mucha ponte
""".split())
