import QtQuick
import QtQuick.Controls
import QtTest
import Talvo
import TalvoTest

DetailRoot {
    id: root

    TestCase {
        name: "MediaView"
        when: windowShown

        property string coverPath: ""

        function initTestCase() {
            tryVerify(() => MediaProvider.categories.length >= 14, 5000, "genres loaded")
            coverPath = Harness.writePng("detail-cover.png", 120, 180, "#884422")
        }

        function init() {
            Harness.clearWorks()
            root.reset()
        }

        function cleanup() {
            root.repairDatabase()
        }

        function openDetail(id) {
            root.select(id)
            Navigator.pushNamed("/media")
            tryCompare(root.stack, "busy", false)
            const page = root.stack.currentItem
            compare(page.objectName, "MediaView")
            return page
        }

        function test_work_with_cover() {
            const id = Harness.addWork("Dune", 0, 4, [1, 2], 1, 0, coverPath)
            Harness.exec("UPDATE media SET review = 'Un grand livre.' WHERE id = " + id)
            const page = openDetail(id)
            const cover = root.findOne(page, "detailCover")
            verify(cover.visible)
            compare(cover.width, 150)
            compare(cover.height, 192)
            verify(String(cover.source).startsWith("image://cover/"))
            tryCompare(cover, "status", Image.Ready)
            verify(!root.findOne(page, "detailCoverPlaceholder").visible)
            compare(root.findOne(page, "detailTitle").text, "Dune")
            compare(root.findOne(page, "appBarTitle").text, "Terminée")
            compare(root.findOne(page, "detailGenres").text, "Action, Drame")
            compare(root.findOne(page, "detailReview").text, "Un grand livre.")
            // The title sits under the cover.
            const title = root.findOne(page, "detailTitle")
            verify(title.y >= cover.y + 192)
        }

        function test_a_cover_that_cannot_be_decoded_leaves_a_grey_box() {
            const id = Harness.addWork("Illisible", 0, 3, [], 1, 0, Harness.writeBytes("illisible.jpg", "tronqué"))
            const page = openDetail(id)
            const cover = root.findOne(page, "detailCover")
            tryCompare(cover, "status", Image.Error)
            verify(cover.visible)
            verify(root.findOne(page, "detailCoverPlaceholder").visible)
        }

        function test_work_without_cover_genres_or_review() {
            const id = Harness.addWork("Sans image", 1, 2, [], 2)
            const page = openDetail(id)
            const cover = root.findOne(page, "detailCover")
            verify(!cover.visible)
            compare(root.findOne(page, "appBarTitle").text, "En cours")
            const genres = root.findOne(page, "detailGenres")
            const review = root.findOne(page, "detailReview")
            compare(genres.text, "")
            compare(review.text, "")
            // Empty lines still take their room under their headings.
            verify(genres.height > 0)
            verify(review.height > 0)
            // Without a cover the title is the first thing under the bar.
            verify(root.findOne(page, "detailTitle").y < 20)
        }

        // A pasted book as review: shown whole, laid out only where seen.
        function test_a_megabyte_review_shows_whole() {
            const line = "Une phrase de critique assez longue pour remplir une ligne entière, ou presque. "
            let review = ""
            for (let i = 0; review.length < 1000000; ++i)
                review += (i % 7 === 6) ? line + "\n" : line
            review += "FIN"
            const id = Harness.addWork("Roman", 0, 4)
            Harness.exec("UPDATE media SET review = '" + review + "' WHERE id = " + id)
            const page = openDetail(id)
            const list = root.findOne(page, "detailList")
            compare(page.media.review.length, review.length)
            compare(page.media.reviewBlocks.join(""), review, "every character is shown, in order")
            verify(list.count > 100)
            const made = root.findAll(page, "detailReview").length
            verify(made < 40, "only the pieces near the screen are laid out (" + made + ")")
            list.positionViewAtEnd()
            tryVerify(() => root.findAll(page, "detailReview").some(t => t.text.endsWith("FIN") && t.visible))
            list.positionViewAtBeginning()
            tryVerify(() => root.findOne(page, "detailTitle") && root.findOne(page, "detailTitle").text === "Roman")
        }

        // A title and a genre name written by another program, each some
        // 10,000 characters: the title, the stars, the genres, "Commentaire"
        // and the review all stay on screen.
        function test_very_long_title_and_genre_keep_everything_in_reach() {
            const genres = MediaProvider.categories.length
            verify(MediaProvider.createCategory("Genre sans fin"))
            // Genres are written away from the window.
            tryVerify(() => MediaProvider.categories.length === genres + 1)
            const genreId = Harness.scalar("SELECT id FROM categories WHERE name = 'Genre sans fin'")
            const id = Harness.addWork("Court", 0, 4, [genreId])
            const words = "Interminable ".repeat(800)
            Harness.exec("UPDATE categories SET name = '" + words + "' WHERE id = " + genreId)
            Harness.exec("UPDATE media SET name = '" + words + "x', review = 'Lu jusqu''au bout.' WHERE id = " + id)
            const page = openDetail(id)
            compare(root.findOne(page, "detailTitle").text.length, words.length + 1)
            for (const name of ["detailTitle", "detailStars", "detailGenres", "detailComment", "detailReview"]) {
                const item = root.findOne(page, name)
                const top = item.mapToItem(page, 0, 0).y
                verify(item.height > 0 && top >= 0 && top + item.height <= page.height,
                       name + " on screen: " + top + " + " + item.height)
            }
            verify(MediaProvider.removeCategory(genreId))
            tryVerify(() => MediaProvider.categories.length === genres)
        }

        function test_stars_data() {
            return [
                { tag: "five", rating: 5, lit: 5 },
                { tag: "three", rating: 3, lit: 3 },
                { tag: "one", rating: 1, lit: 1 },
                { tag: "zero", rating: 0, lit: 0 },
            ]
        }

        function test_stars(data) {
            const id = Harness.addWork("Étoiles " + data.tag, 0, data.rating)
            const page = openDetail(id)
            const stars = root.findAll(page, "detailStar")
            compare(stars.length, 5)
            const grey = Qt.color(AppThemeLight.grey)
            for (let k = 0; k < 5; ++k) {
                compare(stars[k].size, 16)
                compare(stars[k].name, "star")
                const isGrey = Qt.colorEqual(stars[k].effectiveColor, grey)
                compare(isGrey, k >= data.lit, "star " + k)
            }
        }

        function test_follows_changes_of_the_selected_work() {
            const id = Harness.addWork("Avant", 0, 2)
            const page = openDetail(id)
            MediaProvider.setSelectedName("Après")
            MediaProvider.setSelectedStatus(StatusEnum.Abandoned)
            MediaProvider.setSelectedRating(4)
            compare(root.findOne(page, "detailTitle").text, "Après")
            compare(root.findOne(page, "appBarTitle").text, "Abandonnee")
            const stars = root.findAll(page, "detailStar")
            verify(!Qt.colorEqual(stars[3].effectiveColor, AppThemeLight.grey))
            verify(Qt.colorEqual(stars[4].effectiveColor, AppThemeLight.grey))
        }

        function test_back_arrow_closes() {
            const id = Harness.addWork("Retour", 0, 3)
            const page = openDetail(id)
            mouseClick(root.findOne(page, "backButton"))
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem.objectName, "basePage")
        }

        function test_more_button_opens_the_sheet() {
            const id = Harness.addWork("Plus", 0, 3)
            const page = openDetail(id)
            const more = root.findOne(page, "moreButton")
            mouseClick(more)
            tryCompare(root.mediaSheet, "opened", true)
            compare(root.mediaSheet.detailPage, page)
            compare(root.mediaSheet.isDesired, false)
            compare(root.mediaSheet.mediaName, "Plus")
        }
    }
}
